#pragma once
// HintPanel: the measuring screen's hint overlay. It explains each measuring tool (and
// the vision test and GPS area) once, over a mask that takes every tap; confirming a hint
// marks it seen and starts the button-hint tutorial that MenuPanel continues; it points
// at the tool menu once for 3 s; and it shows the error hint when no point could be taken,
// the one that fits how the point was to be taken.
//
// The scene sets the hint nodes (each tool hint with an OK button bound to OnOK, the
// error hint's bound to ErrorHintOk, the button hints with a text label among their
// children) and gives the panel's own node the mask image. The node must have started
// before the first Show, since start-up hides every hint. Main thread only.

#include <string>

#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Halvex {

class HintPanel : public engine::Component {
public:
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr float kToolsHintSeconds = 3.0f;

    // Set in the scene.
    engine::Ref<engine::Node> heightHint;
    engine::Ref<engine::Node> lengthHint;
    engine::Ref<engine::Node> areaHint;
    engine::Ref<engine::Node> circleHint;
    engine::Ref<engine::Node> volumeHint;
    engine::Ref<engine::Node> visualHint;
    engine::Ref<engine::Node> errorHint;        // the reticle is on no recognised plane
    engine::Ref<engine::Node> cornerErrorHint;  // the phone's corner has no place: no AR
    engine::Ref<engine::Node> toolsHint;
    engine::Ref<engine::Node> gpsHint;
    engine::Ref<engine::Node> measureBtnHint;
    engine::Ref<engine::Node> addBtnHint;
    engine::Ref<engine::Node> okBtnHint;
    engine::Ref<engine::Node> incBtnHint;
    engine::Ref<engine::Node> decBtnHint;
    // The tool whose hint is up.
    MeasureType measureType = MeasureType::Length;
    // The panel's own image, found at start-up; enabled while a hint is up.
    engine::Ref<engine::Image> maskImage;

    // The preference key of `type`'s first-use hint, or null for a tool without one.
    static const std::string* HintKey(MeasureType type);

    // Called by the engine once, when the panel first becomes active: the mask off and
    // every hint hidden; without AR, the tool-menu pointer at once.
    void Awake() override;

    // Grows the first-use hint of `type` in over the mask (Length, Height, Area, Circle,
    // Volume, Visual and GpsArea; other types show nothing).
    void Show(MeasureType type);
    // Bound to the tool hints' OK buttons: hides them, marks the hint seen, starts the
    // tool's button hints, then offers the tool-menu pointer.
    void OnOK();
    // The error hint of a point taken with `method`: cornerErrorHint for the phone's
    // corner, else errorHint.
    void ShowErrorHint(MeasureMethod::Method method = MeasureMethod::Method::aim);
    // Bound to both error hints' OK buttons.
    void ErrorHintOk();
    // While "TOOLS_HINT_KEY" reads 1: the pointer at the tool menu for 3 s, then
    // HideToolsHint.
    void ShowToolsHint();
    // Marks the pointer seen and hides it.
    void HideToolsHint();
    // The same steps as ShowToolsHint.
    void ShowGpsHint();

private:
    engine::Node* HintNode(MeasureType type) const;
    void SetMask(bool shown);
};

}  // namespace Halvex
