#include "app/measure/Nodes.h"

#include <cassert>
#include <cmath>

#include "app/measure/AimPanel.h"
#include "app/measure/CircleDrawer.h"
#include "app/measure/Line.h"
#include "app/measure/PolygonDrawer.h"
#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

using engine::Node;
using engine::Vector3;

namespace {

constexpr float kInvalidTolerance = 0.1f;
constexpr float kHeightStep = 0.01f;
constexpr float kPoleHeight = 1.0f;

const Vector3 kNoPoint{0, Global::INVALID_VALUE, 0};

}  // namespace

// --- Points ---

Vector3 Nodes::GetPosition(Method m) const {
    switch (m) {
        case Method::aim:
            return aimPanel ? aimPanel->GetPosition() : kNoPoint;
        case Method::phoneCorner: {
            const platform::ar::ArSession* session = platform::ar::ArSession::Current();
            return session ? session->frame().cameraPose().position : kNoPoint;
        }
        default:
            return Vector3::zero;
    }
}

bool Nodes::IsInvalid(const Vector3& p) {
    return std::fabs(p.y - Global::INVALID_VALUE) < kInvalidTolerance;
}

void Nodes::Add(Method m) {
    method = m;
    if (curLine) {
        curLine->Finished();
        tempLength += curLine->Length();
        points.push_back(curLine->GetEnd());
        curLine = nullptr;
    }
    const Vector3 p = GetPosition(m);
    if (IsInvalid(p)) {
        // A later tap only freezes the live segment; a first one has nothing to show for
        // itself, so the user is told that there was no point.
        if (points.empty()) ErrorHintEvent.Raise();
        return;
    }
    if (points.empty()) {
        length = 0;
        tempLength = 0;
        points.push_back(p);
        figure_.clear();
    }

    Line* line = NewLine();
    if (measureType == MeasureType::Height) line->bShowPan = true;
    const Vector3 last = points.back();
    line->SetStart(last.x, last.y, last.z);
    const Vector3 tip =
        measureType == MeasureType::Height ? last + Vector3{0, kPoleHeight, 0} : last;
    // A new segment starts with no length, so it never reaches back to where the template
    // left its end, even if the aim is lost before the first update.
    line->SetEnd(tip.x, tip.y, tip.z);
    curLine = line;
}

void Nodes::Update() {
    if (!curLine || curLine->bFinished) return;
    const Vector3 s = curLine->GetStart();
    const Vector3 p = GetPosition(method);
    if (IsInvalid(p)) return;

    Vector3 e = p;
    switch (measureType) {
        case MeasureType::Height:
            length = curLine->Length();
            return;
        case MeasureType::Area:
        case MeasureType::Circle:
            e = {p.x, s.y, p.z};
            break;
        case MeasureType::Volume:
            e = bAreaCalcOK ? Vector3{s.x, p.y, s.z} : Vector3{p.x, s.y, p.z};
            break;
        default:
            break;
    }
    curLine->SetEnd(e.x, e.y, e.z);
    length = tempLength + curLine->Length();
}

void Nodes::IncHeight() {
    if (!curLine) return;
    const Vector3 e = curLine->GetEnd();
    curLine->SetEnd(e.x, e.y + kHeightStep, e.z);
}

void Nodes::DecHeight() {
    if (!curLine) return;
    const Vector3 e = curLine->GetEnd();
    curLine->SetEnd(e.x, e.y - kHeightStep, e.z);
}

void Nodes::SetMeasureType(MeasureType type) {
    measureType = type;
    // A new tool starts afresh: a half-done figure of the last one (a volume's base) must
    // not feed its points or its length into the next measurement. What is drawn stays.
    if (curLine && !curLine->bFinished) curLine->node()->Destroy();
    points.clear();
    ResetSegments();
    length = 0;
    switch (type) {
        case MeasureType::Length:
        case MeasureType::Height:
        case MeasureType::Area:
            if (aimPanel) aimPanel->node()->SetActive(true);
            break;
        case MeasureType::Volume:
            bAreaCalcOK = false;
            break;
        default:
            break;
    }
}

void Nodes::Delete() {
    for (std::size_t i = 0; i < node()->childCount(); ++i) node()->child(i)->Destroy();
    points.clear();
    // Its node goes at the end of the frame; an Add before then starts afresh.
    curLine = nullptr;
}

float Nodes::CalcArea() const {
    if (points.size() < 4) return 0;
    const std::size_t n = points.size() - 1;
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        sum += points[i].x * points[j].z - points[j].x * points[i].z;
    }
    return std::fabs(sum * 0.5f);
}

// --- Finishing a measurement ---

void Nodes::End() {
    switch (measureType) {
        case MeasureType::Area:
            if (!CloseFigure()) return;
            CloseArea();
            points.clear();
            return;
        case MeasureType::Circle:
            EndCircle();
            return;
        case MeasureType::Volume:
            if (bAreaCalcOK) {
                EndVolumeHeight();
            } else if (CloseFigure()) {
                // The base stays in `points`, closing copy included: the walls stand on it.
                CloseArea();
                bAreaCalcOK = true;
            }
            return;
        default:
            if (curLine) curLine->Finished();
            ResetSegments();
            points.clear();
            return;
    }
}

bool Nodes::CloseFigure() {
    if (points.empty()) return false;
    const Vector3 first = points.front();
    if (curLine) {
        curLine->SetEnd(first.x, first.y, first.z);
        curLine->Finished();
    } else {
        // After a tap that found no point there is no live segment to close with, so the
        // closing edge is drawn from the last point the figure has.
        if (points.size() < 3) return false;
        FinishedLine(points.back(), first);
    }
    points.push_back(first);
    return true;
}

void Nodes::CloseArea() {
    const float y = points.front().y;
    std::vector<Vector3> corners(points.begin(), points.end() - 1);
    for (Vector3& c : corners) c.y = y;
    DrawPolygon(std::move(corners));
    ResetSegments();
    area = CalcArea();
    AreaEvent.Raise(area);
}

void Nodes::EndCircle() {
    if (!CloseFigure()) return;
    assert(circleTemplate && "the scene sets circleTemplate");
    Node* overlay = engine::Instantiate(circleTemplate, node());
    CircleDrawer* drawer = overlay->GetComponent<CircleDrawer>();
    if (drawer) drawer->SetPoints(points);
    if (drawer && drawer->bValid) {
        // A real circle replaces its segments and whatever earlier measurements left.
        for (std::size_t i = 0; i < node()->childCount(); ++i) {
            if (node()->child(i) != overlay) node()->child(i)->Destroy();
        }
        RadiusEvent.Raise(drawer->radius);
    } else {
        // Points in a line give no circle: its segments would read as a result, while
        // the measurements before it are still the user's.
        overlay->Destroy();
        for (const engine::Ref<Node>& segment : figure_) {
            if (segment) segment->Destroy();
        }
        NoCircleEvent.Raise();
    }
    figure_.clear();
    ResetSegments();
    points.clear();
}

void Nodes::EndVolumeHeight() {
    // Nothing is left to build on after a Delete, or without a phone pose.
    const Vector3 phone = GetPosition(Method::phoneCorner);
    if (points.empty() || IsInvalid(phone)) return;
    const Vector3 p0 = points.front();
    const float h = phone.y;
    const Vector3 top0{p0.x, h, p0.z};
    FinishedLine(p0, top0);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a = points[i], b = points[i + 1];
        const Vector3 aTop{a.x, h, a.z}, bTop{b.x, h, b.z};
        DrawPolygon({a, b, bTop, aTop});
        FinishedLine(b, bTop);
        FinishedLine(aTop, bTop);
    }
    VolumeEvent.Raise(Vector3::Distance(p0, top0) * area);
    bAreaCalcOK = false;
    points.clear();
    ResetSegments();
}

// --- Drawings ---

Line* Nodes::NewLine() {
    assert(lineTemplate && "the scene sets lineTemplate");
    Node* segment = engine::Instantiate(lineTemplate, node());
    segment->setLocalScale(Vector3::one);
    figure_.emplace_back(segment);
    Line* line = segment->GetComponent<Line>();
    assert(line && "the segment template carries a Line");
    return line;
}

void Nodes::FinishedLine(const Vector3& a, const Vector3& b) {
    Line* line = NewLine();
    line->SetStart(a.x, a.y, a.z);
    line->SetEnd(b.x, b.y, b.z);
    line->Finished();
}

void Nodes::DrawPolygon(std::vector<Vector3> corners) {
    assert(planeTemplate && "the scene sets planeTemplate");
    Node* polygon = engine::Instantiate(planeTemplate, node());
    if (PolygonDrawer* drawer = polygon->GetComponent<PolygonDrawer>()) {
        drawer->pts = std::move(corners);
        drawer->Draw();
    }
}

void Nodes::ResetSegments() {
    curLine = nullptr;
    tempLength = 0;
}

}  // namespace Halvex
