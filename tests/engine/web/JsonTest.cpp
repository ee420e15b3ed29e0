#include <gtest/gtest.h>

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
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reply, status, msg, ratio, on, list)

TEST(Json, ReadsStructsAndRejectsWhatDoesNotFit) {
    struct Case {
        const char* text;
        bool ok;
        Reply expected;
        const char* errorPart;  // for failures
    };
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

TEST(Json, WritesWhatItReads) {
    Reply reply{3, "米 ㎡", 1.5, false, {1, 2}};
    std::string text = engine::ToJson(reply);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(engine::FromJson<Reply>(text), reply);
    EXPECT_EQ(engine::FromJson<Reply>(engine::ToJson(reply, /*pretty=*/true)), reply);
}

TEST(Json, WritesBrokenUtf8WithoutThrowing) {
    Reply reply;
    reply.msg = "bad \xff byte";
    std::string text = engine::ToJson(reply);
    std::optional<Reply> back = engine::FromJson<Reply>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->msg, "bad \xEF\xBF\xBD byte");
}

}  // namespace
