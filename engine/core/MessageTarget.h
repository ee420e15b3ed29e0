#pragma once
// MessageTarget: the named entry points of a node for text messages from outside the
// engine. Code beyond the engine (the Java side of the phone) reaches an app component
// only this way: by the node's name and a method name, with one text argument, as the
// game engine's "send message" does. The scene binds each entry to its handler.
// Main thread only; other threads hand a message over through MainThreadQueue first.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine {

class MessageTarget : public Component {
public:
    using Handler = std::function<void(const std::string& message)>;

    // Makes `method` reachable on this node; a second binding of a name replaces the first.
    void Bind(std::string method, Handler handler);

    // Calls `method` with `message` on the first active node named `nodeName` that binds
    // it, searched depth-first in the active scene and then among the nodes kept across
    // scenes. Without one it logs a warning and returns false.
    static bool Send(std::string_view nodeName, std::string_view method,
                     const std::string& message);

private:
    const Handler* find(std::string_view method) const;
    // The handler of `method` on `node` or below, on an active node named `nodeName`.
    static const Handler* FindIn(const Node* node, std::string_view nodeName,
                                 std::string_view method);

    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine
