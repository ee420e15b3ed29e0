/*
 * Checks delivery of text messages addressed by node name and method name. A helper adds a
 * MessageTarget to a node and binds "Say" to a handler that records a tag with the message, so the
 * list shows which node answered. Send reports through its result whether a receiver was found,
 * and logs a warning when none was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MessageTarget.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class MessageTargetTest : public ::testing::Test {
protected:
    MessageTargetTest() {
        // The log is shared by the whole process; clearing it keeps warnings from earlier tests
        // from satisfying Contains. Echo is off as warnings are expected here, and the destructor
        // turns it on again.
        Log::Clear();
        Log::SetEcho(false);
    }
    ~MessageTargetTest() override { Log::SetEcho(true); }

    MessageTarget* target(Node* node, const std::string& tag) {
        auto* t = node->AddComponent<MessageTarget>();
        // The tag is captured by copy because the handler outlives this call.
        t->Bind("Say", [this, tag](const std::string& m) { got.push_back(tag + " " + m); });
        return t;
    }

    Engine engine;
    std::vector<std::string> got;
};

// The inactive node comes first and has the same name, so it must be passed over. The match sits
// below Canvas, so the search goes beyond root nodes, and it reaches nodes marked
// DontDestroyOnLoad.
TEST_F(MessageTargetTest, ReachesTheFirstActiveNodeOfThatNameThatBindsTheMethod) {
    Node* hidden = Node::Create("Screen");
    target(hidden, "hidden");
    hidden->SetActive(false);
    Node* screen = Node::Create("Screen", Node::Create("Canvas"));
    target(screen, "screen");
    Node* kept = Node::Create("Kept");
    kept->DontDestroyOnLoad();
    target(kept, "kept");

    EXPECT_TRUE(MessageTarget::Send("Screen", "Say", "hi"));
    EXPECT_TRUE(MessageTarget::Send("Kept", "Say", "there"));
    EXPECT_EQ(got, (std::vector<std::string>{"screen hi", "kept there"}));
}

TEST_F(MessageTargetTest, AMessageNobodyReceivesIsAWarningAndChangesNothing) {
    target(Node::Create("Screen"), "screen");
    struct Case {
        const char* node;
        const char* method;
    };
    for (const Case& c : {Case{"Screen", "Shout"}, Case{"Nobody", "Say"}, Case{"", ""}}) {
        EXPECT_FALSE(MessageTarget::Send(c.node, c.method, "x")) << c.node << "." << c.method;
        EXPECT_TRUE(Log::Contains(std::string("SendMessage ") + c.method + ": no active node"));
    }
    EXPECT_TRUE(got.empty());
}

}  // namespace
