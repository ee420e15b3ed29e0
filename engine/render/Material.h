#pragma once
// Material: how a renderer colours its mesh, shared by every renderer that uses it
// (std::shared_ptr<Material>): changing the colour changes them all. Main thread only.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/resources/Sprite.h"

namespace engine {

class Material {
public:
    // Opaque things draw first, then transparent ones back to front.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string name, Color color = Color::white)
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Optional picture modulated by the colour; null draws the plain colour.
    const std::shared_ptr<Sprite>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Sprite> texture) { texture_ = std::move(texture); }
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    // Queues past the middle between the two are blended over what is behind them.
    bool transparent() const { return renderQueue_ > (kGeometryQueue + kTransparentQueue) / 2; }

private:
    std::string name_;
    Color color_ = Color::white;
    std::shared_ptr<Sprite> texture_;
    int renderQueue_ = kGeometryQueue;
};

}  // namespace engine
