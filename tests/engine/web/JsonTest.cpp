/*
 * Pins down what engine::FromJson, ToJson and WholeNumber accept, refuse and write. Reading gives
 * an optional, empty on failure, with the reason in an error string that the caller may leave out.
 * The Reply struct has defaults such as -1 and "none", so a key that was missing can be told from
 * one that was read as zero or empty. The last tests send a Reply out and back to show that both
 * directions agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/Json.h"

namespace {

struct Reply {
    int status = -1;
    std::string msg = "none";
    double ratio = 0.5;
    bool on = true;
    std::vector<int> list;
    bool operator==(const Reply&) const = default;
};
// Has to stand in the same namespace as Reply, because the library finds the generated functions
// by argument-dependent lookup. The WITH_DEFAULT form takes missing keys from a default-built
// Reply.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reply, status, msg, ratio, on, list)

TEST(Json, ReadsStructsAndRejectsWhatDoesNotFit) {
    struct Case {
        const char* text;
        bool ok;
        Reply expected;
        const char* errorPart;  // for failures
    };
    // Missing keys keep their defaults and unknown keys are ignored, but a key that is present
    // must have the right type: null does not count as missing, and one bad list element fails the
    // whole struct. Text after a complete object is a parse error.
    const Case kCases[] = {
        {R"({"status":1,"msg":"好","ratio":2.25,"on":false,"list":[3,4]})",
         true,
         {1, "好", 2.25, false, {3, 4}},
         ""},
        {R"({"status":7})", true, {7, "none", 0.5, true, {}}, ""},
        {"{}", true, {}, ""},
        {R"({"msg":"x","unknown":{"deep":[1]}})", true, {-1, "x", 0.5, true, {}}, ""},
        {R"({"status":"1"})", false, {}, "type_error"},
        {R"({"msg":null})", false, {}, "type_error"},
        {R"({"list":[1,"2"]})", false, {}, "type_error"},
        {"[1,2]", false, {}, "type_error"},
        {"null", false, {}, "type_error"},
        {"42", false, {}, "type_error"},
        {"not json at all", false, {}, "parse_error"},
        {R"({"status":1} trailing)", false, {}, "parse_error"},
        {R"({"status":1)", false, {}, "parse_error"},
        {"", false, {}, "parse_error"},
    };
    for (const Case& c : kCases) {
        std::string error;
        std::optional<Reply> reply = engine::FromJson<Reply>(c.text, &error);
        // Must be an ASSERT, since the code below dereferences the optional.
        ASSERT_EQ(reply.has_value(), c.ok) << c.text << " / " << error;
        if (c.ok) {
            EXPECT_EQ(*reply, c.expected) << c.text;
            EXPECT_TRUE(error.empty()) << c.text;
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " / " << error;
        }
    }
}

TEST(Json, FailsWithoutAnErrorOut) {
    EXPECT_FALSE(engine::FromJson<Reply>("{").has_value());
}

TEST(Json, WholeNumbersMustFitTheirType) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> asInt;  // none: refused
        std::optional<std::uint8_t> asByte;
    };
    // Fractions are cut toward zero before the range check: -0.5 becomes 0 and fits a byte,
    // 2147483647.5 still fits 32 bits, but 2147483648.0 does not. 18446744073709551615 has all 64
    // bits set and must not slip through as -1.
    const Case kCases[] = {
        {"2147483647", 2147483647, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", INT32_MIN, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"255", 255, 255},
        {"256", 256, std::nullopt},
        {"-1", -1, std::nullopt},
        {"1.9", 1, 1},
        {"-0.5", 0, 0},
        {"2147483647.5", 2147483647, std::nullopt},
        {"2147483648.0", std::nullopt, std::nullopt},
        {"-2147483648.9", INT32_MIN, std::nullopt},
        {"3.3e86", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"true", 1, 1},
        {"\"7\"", std::nullopt, std::nullopt},
    };
    // The second argument only carries the target type; its value is not used. A type_error counts
    // as a refusal, while another exception would escape and fail the test.
    const auto read = [](const nlohmann::json& j, auto type) -> std::optional<decltype(type)> {
        try {
            return engine::WholeNumber<decltype(type)>(j);
        } catch (const nlohmann::json::type_error&) {
            return std::nullopt;
        }
    };
    for (const Case& c : kCases) {
        const nlohmann::json j = nlohmann::json::parse(c.text);
        EXPECT_EQ(read(j, std::int32_t{}), c.asInt) << c.text;
        EXPECT_EQ(read(j, std::uint8_t{}), c.asByte) << c.text;
    }
}

TEST(Json, WritesWhatItReads) {
    Reply reply{3, "米 ㎡", 1.5, false, {1, 2}};
    std::string text = engine::ToJson(reply);
    // The default form must stay on one line; the pretty form below only has to read back equal.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(engine::FromJson<Reply>(text), reply);
    EXPECT_EQ(engine::FromJson<Reply>(engine::ToJson(reply, /*pretty=*/true)), reply);
}

TEST(Json, WritesBrokenUtf8WithoutThrowing) {
    Reply reply;
    // The byte 0xFF never occurs in valid UTF-8, and the library's default is to throw on it when
    // writing. Here it must come out as U+FFFD, the bytes EF BF BD, with the text around it kept.
    reply.msg = "bad \xff byte";
    std::string text = engine::ToJson(reply);
    std::optional<Reply> back = engine::FromJson<Reply>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->msg, "bad \xEF\xBF\xBD byte");
}

}  // namespace
