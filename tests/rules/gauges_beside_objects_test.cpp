// What a level object draws over the level besides itself, its gauges,
// thermometers and progress bars, stays beside it: across the scripted
// plays of every level, won and lost, at sampled frames, each quad of an
// object's overlay lies within a short distance of the object's own
// picture where the camera shows it, also while the gauge warns and after
// the level has ended.

#include <gtest/gtest.h>

#include <string>

#include "rules/magic_widget.h"
#include "scene/object.h"
#include "tests/rules/frame_sampling.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim_test::cFrameFindings;
using qim_test::sSampledFrame;

// GUI units between the edge of an object's picture and the farthest edge
// of what it draws over the level; the thermometers stand a few units off
// their object.
const float kBesideDistance = 40.0f;
const int kVerticesPerQuad = 6;

std::string NameOf(const cObject& object) {
    const std::string name = object.GetName().empty() ? "#" + std::to_string(object.GetId()) : object.GetName();
    return name + " (type " + std::to_string(object.GetType()) + ")";
}

// Each object's overlay drawn on its own into the level's batch, quad by
// quad against the object's picture.
void ExpectOverlaysBesideTheirObjects(const sSampledFrame& frame, cFrameFindings& findings) {
    cMagicWidget& level = *frame.m_pLevel;
    qim::cRenderBatch* batch = level.GetSpriteBatch();
    if (!batch)
        return;
    for (int layer = 0; layer < 10; ++layer)
        for (cObject* object : level.GetLayer(layer)) {
            batch->Clear();
            object->DrawOverlay();
            const int count = batch->GetVertexCount();
            if (count == 0)
                continue;
            const qim::sRectF body = qim_test::ToVirtual(level, object->GetRect(-1));
            for (int first = 0; first + kVerticesPerQuad <= count; first += kVerticesPerQuad) {
                const qim::sRectF drawn = qim_test::VertexBounds(*batch, first, kVerticesPerQuad);
                const float gap = qim_test::Gap(drawn, body);
                if (gap > kBesideDistance) {
                    findings.Add(frame, NameOf(*object),
                                 "an overlay of " + NameOf(*object) + " drawn at " + qim_test::Describe(drawn) + ", " +
                                     std::to_string(static_cast<int>(gap)) + " units from the object at " +
                                     qim_test::Describe(body));
                    break;
                }
            }
        }
    batch->Clear();
}

class GaugesBesideObjects : public qim_test::cSampledCampaign {
protected:
    void SetUp() override {
        qim_test::cSampledCampaign::SetUp();
        AddFrameCheck(ExpectOverlaysBesideTheirObjects);
    }
};

// In runs of levels, which the test runner plays side by side.
TEST_F(GaugesBesideObjects, TheLevels600To609) { PlaySampled("600", "609"); }
TEST_F(GaugesBesideObjects, TheLevels610To619) { PlaySampled("610", "619"); }
TEST_F(GaugesBesideObjects, TheLevels620To629) { PlaySampled("620", "629"); }
TEST_F(GaugesBesideObjects, TheLevels630To639) { PlaySampled("630", "639"); }
TEST_F(GaugesBesideObjects, TheLevels640To649) { PlaySampled("640", "649"); }
TEST_F(GaugesBesideObjects, TheLevels650To659) { PlaySampled("650", "659"); }
TEST_F(GaugesBesideObjects, TheLevels660To669) { PlaySampled("660", "669"); }

} // namespace
