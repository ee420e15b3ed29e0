#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/android/JavaClass.h"
#include "platform/android/JavaClassDef.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRegistry.h"

namespace platform::android {
namespace {

// A small class exercising every kind of binding.
struct Gauge {
    // The default name is what the constructor without arguments leaves in place, and label()
    // makes it visible.
    explicit Gauge(std::string n = "gauge") : name(std::move(n)) {}
    int add(int step) { return value += step; }
    std::string label(std::string prefix) const { return prefix + name; }
    double scaled(double factor) const { return value * factor; }
    std::int64_t wide(std::int64_t v) const { return v * 2; }
    // This and kindOfText are both bound to the Java name "kindOf"; the returned text tells which
    // overload was picked.
    std::string kindOf(int) const { return "int"; }
    std::string kindOfText(std::string) const { return "String"; }

    std::string name;
    int value = 0;
};

constexpr const char* kGauge = "com.quirna.test.Gauge";

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaClassDef def(kGauge);
        def.IsA("java.lang.Object")
            .Constructor([] { return std::make_shared<Gauge>(); })
            .Constructor([](std::string name) { return std::make_shared<Gauge>(name); })
            .Method("add", &Gauge::add)
            .Method("label", &Gauge::label)
            .Method("scaled", &Gauge::scaled)
            .Method("wide", &Gauge::wide)
            .Method("kindOf", &Gauge::kindOf)
            .Method("kindOf", &Gauge::kindOfText)
            .Field("value", &Gauge::value)
            .StaticField("MAX", 100)
            .StaticField("UNIT", "mm")
            .StaticMethod("twice", [](int v) { return 2 * v; });
        JavaRegistry::RegisterClass(std::move(def));
    }
    void TearDown() override { JavaRegistry::UnregisterClass(kGauge); }
};

// Runs `f`, which must throw a JavaException of `javaClass` whose message has `part`.
template <class F>
void ExpectJavaException(F f, const char* javaClass, const std::string& part) {
    // Only JavaException is caught. Another exception type passes through and fails the test by
    // itself, and a normal return is reported by ADD_FAILURE.
    try {
        f();
        ADD_FAILURE() << "no exception; expected " << javaClass;
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), javaClass) << e.what();
        EXPECT_NE(e.message().find(part), std::string::npos) << e.what();
    }
}

TEST_F(JavaBridgeTest, CallsReachTheStandIn) {
    JavaObject gauge = JavaObject::Create(kGauge, "level");
    EXPECT_EQ(gauge.className(), kGauge);
    EXPECT_TRUE(gauge.IsInstanceOf("java.lang.Object"));
    EXPECT_EQ(gauge.Call<int>("add", 5), 5);
    EXPECT_EQ(gauge.Call<int>("add", 2), 7);
    EXPECT_EQ(gauge.Call<std::string>("label", "#"), "#level");
    EXPECT_EQ(gauge.Get<int>("value"), 7);
    gauge.Set("value", 40);
    EXPECT_EQ(gauge.Call<int>("add", 2), 42);

    // Copies are handles to the same object.
    JavaObject copy = gauge;
    copy.Call("add", 1);
    EXPECT_EQ(gauge.Get<int>("value"), 43);
}

TEST_F(JavaBridgeTest, ArgumentsWidenAsInJavaAndOverloadsResolveByType) {
    JavaObject gauge = JavaObject::Create(kGauge);
    gauge.Set("value", 3);
    EXPECT_DOUBLE_EQ(gauge.Call<double>("scaled", 2), 6.0);     // int → double
    EXPECT_DOUBLE_EQ(gauge.Call<double>("scaled", 0.5f), 1.5);  // float → double
    EXPECT_EQ(gauge.Call<std::int64_t>("wide", 21), 42);        // int → long
    EXPECT_EQ(gauge.Call<std::string>("kindOf", 1), "int");
    EXPECT_EQ(gauge.Call<std::string>("kindOf", "one"), "String");
    EXPECT_EQ(gauge.Call<std::string>("label", nullptr), "gauge");  // a null String reads empty
}

TEST_F(JavaBridgeTest, StaticsByClassName) {
    JavaClass gaugeClass(kGauge);
    EXPECT_EQ(gaugeClass.GetStatic<int>("MAX"), 100);
    EXPECT_EQ(gaugeClass.GetStatic<std::string>("UNIT"), "mm");
    EXPECT_EQ(gaugeClass.CallStatic<int>("twice", 21), 42);
    gaugeClass.SetStatic("MAX", 250);
    EXPECT_EQ(JavaClass(kGauge).GetStatic<int>("MAX"), 250);
}

TEST_F(JavaBridgeTest, FaultsThrowJavaExceptionsNamingClassAndMember) {
    JavaObject gauge = JavaObject::Create(kGauge);
    JavaClass gaugeClass(kGauge);
    const std::string g = kGauge;
    ExpectJavaException([] { JavaClass("com.quirna.Missing"); }, "java.lang.ClassNotFoundException",
                        "com.quirna.Missing");
    ExpectJavaException([] { JavaObject::Create("com.quirna.Missing"); },
                        "java.lang.ClassNotFoundException", "com.quirna.Missing");
    ExpectJavaException([&] { JavaObject::Create(kGauge, true); }, "java.lang.NoSuchMethodError",
                        g + ".<init>(boolean)");
    ExpectJavaException([&] { gauge.Call("reset"); }, "java.lang.NoSuchMethodError",
                        g + ".reset()");
    ExpectJavaException([&] { gauge.Call("add", "five"); }, "java.lang.NoSuchMethodError",
                        g + ".add(String)");
    ExpectJavaException([&] { gauge.Call("add", 1.5); }, "java.lang.NoSuchMethodError",
                        g + ".add(double)");
    ExpectJavaException([&] { gauge.Call("add", 1, 2); }, "java.lang.NoSuchMethodError",
                        g + ".add(int, int)");
    ExpectJavaException([&] { gauge.Call<int>("label", "x"); }, "java.lang.NoSuchMethodError",
                        g + ".label gives String, not int");
    ExpectJavaException([&] { gauge.Get<int>("weight"); }, "java.lang.NoSuchFieldError",
                        g + ".weight");
    ExpectJavaException([&] { gauge.Set("value", "high"); }, "java.lang.IllegalArgumentException",
                        g + ".value is int, not String");
    ExpectJavaException([&] { gaugeClass.GetStatic<int>("MIN"); }, "java.lang.NoSuchFieldError",
                        g + ".MIN");
    ExpectJavaException([&] { gaugeClass.GetStatic<int>("UNIT"); }, "java.lang.NoSuchMethodError",
                        g + ".UNIT gives String, not int");
    ExpectJavaException([&] { gaugeClass.SetStatic("MAX", 2.5); },
                        "java.lang.IllegalArgumentException", g + ".MAX is int, not double");
    ExpectJavaException([&] { gaugeClass.CallStatic("thrice", 1); }, "java.lang.NoSuchMethodError",
                        g + ".thrice(int)");
    ExpectJavaException([] { JavaObject().Call("toString"); }, "java.lang.NullPointerException",
                        "toString");
}

}  // namespace
}  // namespace platform::android
