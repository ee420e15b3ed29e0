/*
 * Routes a text message to a handler found by node name and method name. Send walks the roots of
 * the active scene, then the kept one, and FindIn descends each tree until a node of that name has
 * the method bound; the first match takes the message.
 */
#include "engine/core/MessageTarget.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

void MessageTarget::Bind(std::string method, Handler handler) {
    for (auto& [name, bound] : handlers_) {
        if (name == method) {
            bound = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(method), std::move(handler));
}

const MessageTarget::Handler* MessageTarget::find(std::string_view method) const {
    for (const auto& [name, handler] : handlers_) {
        if (name == method) return &handler;
    }
    return nullptr;
}

const MessageTarget::Handler* MessageTarget::FindIn(const Node* node, std::string_view nodeName,
                                                    std::string_view method) {
    // An inactive node hides its whole subtree, so the search does not go below it.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == nodeName) {
        if (const auto* target = node->GetComponent<MessageTarget>()) {
            // A node with the right name but without this method does not end the search; its
            // children and later nodes of the same name are still tried.
            if (const Handler* handler = target->find(method)) return handler;
        }
    }
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        if (const Handler* handler = FindIn(node->child(i), nodeName, method)) return handler;
    }
    return nullptr;
}

bool MessageTarget::Send(std::string_view nodeName, std::string_view method,
                         const std::string& message) {
    for (const Scene* scene : {&SceneManager::ActiveScene(), &Engine::Get().keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            // The pointer leads into the target's handlers_ vector and holds only while that
            // vector is unchanged.
            if (const Handler* handler = FindIn(scene->root(i), nodeName, method)) {
                // A copy: the handler may rebind or destroy its own node.
                const Handler call = *handler;
                call(message);
                return true;
            }
        }
    }
    Log::Warning("SendMessage " + std::string(method) + ": no active node \"" +
                 std::string(nodeName) + "\" receives it");
    return false;
}

}  // namespace engine
