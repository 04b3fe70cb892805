// Every level's picture against its road, from the built data set: the
// road-coloured pixels of the background as the level shows it (its tiles
// put together) lie on a link of the level's road graph, every link is
// painted; every object that a unit of the roads is sent to has its work
// point beside a road that leads to those units, a painted one for units
// that walk (only boats and swimming dogs take the lanes a picture leaves
// to the water); and the exit lies on the painted road, in view and clear
// of the heads-up display, with a signpost beside it. The road colours and
// the lanes are the level's roads line in its picture recipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/road.h"
#include "screens/main_wf.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/screen_covers.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tools/picmake/picture_recipe.h"

namespace {

using picmake::sRoadArea;
using picmake::sRoadLink;
using picmake::sRoadSurface;

// A road pixel this far outside a link's band still belongs to it.
constexpr float kEdgeMargin = 2.0f;
// Blots smaller than this where outlines of other colours happen to blend
// into a road colour are no road.
constexpr int kSmallestBlot = 4;
// The farthest a unit's work point may lie from the road it comes by: one
// link, the step between two road points.
constexpr float kBesideRoad = cRoad::kLinkDistance;
// The sprite that marks a level's exit, and how near the exit it stands.
const char* const kExitSign = "exit_sign";
constexpr float kSignNearExit = 96.0f;

// A background put together as the level draws it, y up.
struct sPicture {
    int m_iWidth = 0, m_iHeight = 0;
    std::vector<uint32_t> m_vPixels; // 0xAARRGGBB
    uint32_t At(int x, int y) const { return m_vPixels[static_cast<size_t>(y) * m_iWidth + x] & 0xFFFFFFu; }
    bool Inside(float x, float y) const { return x >= 0.0f && y >= 0.0f && x < m_iWidth && y < m_iHeight; }
};

// The level's road as a picture shows it: the graph's links, each with the
// surface it is painted in (kUnpainted for a lane left to the water).
struct sRoadPicture {
    std::vector<qim::vec2> m_vPoints;
    std::vector<sRoadLink> m_vLinks;
    std::vector<sRoadSurface> m_vSurfaces; // the road's own first, then its areas'
};

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", rgb & 0xFFFFFFu);
    return text;
}

std::string At(const qim::vec2& p) {
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

// Tile 0 at the origin, tile 1 above it, tiles 2 and 3 the column beside
// them, as cBack lays them.
bool ReadBackground(const std::string& folder, const std::string& level, sPicture& picture) {
    qim_test::cImage tiles[4];
    for (int i = 0; i < 4; ++i)
        if (!qim_test::ReadPng(folder + "/" + level + "_" + std::to_string(i) + ".png", tiles[i]))
            return false;
    picture.m_iWidth = tiles[0].m_iWidth + tiles[2].m_iWidth;
    picture.m_iHeight = tiles[0].m_iHeight + tiles[1].m_iHeight;
    picture.m_vPixels.assign(static_cast<size_t>(picture.m_iWidth) * picture.m_iHeight, 0);
    for (int i = 0; i < 4; ++i) {
        const int ox = i < 2 ? 0 : tiles[0].m_iWidth;
        const int oy = i % 2 == 0 ? 0 : tiles[i - 1].m_iHeight;
        const qim_test::cImage& tile = tiles[i];
        for (int y = 0; y < tile.m_iHeight; ++y)
            for (int x = 0; x < tile.m_iWidth; ++x) {
                const int px = ox + x, py = oy + tile.m_iHeight - 1 - y;
                if (px < picture.m_iWidth && py < picture.m_iHeight)
                    picture.m_vPixels[static_cast<size_t>(py) * picture.m_iWidth + px] = tile.At(x, y);
            }
    }
    return true;
}

bool Holds(const sRoadArea& area, const qim::vec2& p) {
    return p.x >= area.iX && p.x <= area.iX + area.iWidth && p.y >= area.iY && p.y <= area.iY + area.iHeight;
}

// The links of the road's graph with the surfaces of the level's roads
// line: the first area holding both ends paints a link in its surface, or
// leaves it unpainted.
sRoadPicture RoadPicture(const cRoad& road, const picmake::sShape* roads) {
    sRoadPicture out;
    for (const RoadPoint& point : road.GetRoadPoints())
        out.m_vPoints.push_back(point.m_Position);
    out.m_vSurfaces.push_back(roads ? roads->Surface : sRoadSurface());
    if (roads)
        for (const sRoadArea& area : roads->vAreas)
            out.m_vSurfaces.push_back(area.Surface);
    const cRoadGraph& graph = road.GetGraph();
    for (int node = 0; node < graph.GetNodeCount(); ++node) {
        int count = 0;
        const int32_t* links = graph.GetLinks(node, count);
        for (int k = 0; k < count; ++k) {
            if (links[k] <= node)
                continue;
            sRoadLink link;
            link.iFrom = node;
            link.iTo = links[k];
            if (roads)
                for (size_t a = 0; a < roads->vAreas.size(); ++a)
                    if (Holds(roads->vAreas[a], out.m_vPoints[static_cast<size_t>(node)]) &&
                        Holds(roads->vAreas[a], out.m_vPoints[static_cast<size_t>(links[k])])) {
                        link.iSurface = roads->vAreas[a].bPainted ? static_cast<int>(a) : sRoadLink::kUnpainted;
                        break;
                    }
            out.m_vLinks.push_back(link);
        }
    }
    return out;
}

float SegmentDistance(const qim::vec2& p, const qim::vec2& a, const qim::vec2& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    float t = length > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0f;
    t = std::min(1.0f, std::max(0.0f, t));
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// What the picture says against the road: road colour off every link, in
// blots with their extent, and links not painted. One line each.
std::vector<std::string> PictureFaults(const sPicture& picture, const sRoadPicture& road) {
    std::vector<std::string> faults;
    const int w = picture.m_iWidth, h = picture.m_iHeight;
    const size_t surfaces = road.m_vSurfaces.size();
    // Per surface, the pixels that its painted links' bands cover.
    std::vector<std::vector<bool>> band(surfaces, std::vector<bool>(static_cast<size_t>(w) * h, false));
    const float reach = picmake::kRoadHalfWidth + kEdgeMargin;
    for (const sRoadLink& link : road.m_vLinks) {
        if (link.iSurface == sRoadLink::kUnpainted)
            continue;
        std::vector<bool>& mask = band[static_cast<size_t>(link.iSurface + 1)];
        const qim::vec2 a = road.m_vPoints[static_cast<size_t>(link.iFrom)];
        const qim::vec2 b = road.m_vPoints[static_cast<size_t>(link.iTo)];
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - reach) - 1);
        const int x1 = std::min(w, static_cast<int>(std::max(a.x, b.x) + reach) + 2);
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - reach) - 1);
        const int y1 = std::min(h, static_cast<int>(std::max(a.y, b.y) + reach) + 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (SegmentDistance(qim::vec2{x + 0.5f, y + 0.5f}, a, b) <= reach)
                    mask[static_cast<size_t>(y) * w + x] = true;
    }
    std::vector<bool> stray(static_cast<size_t>(w) * h, false);
    bool anyStray = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = picture.At(x, y);
            bool road_colour = false, on_band = false;
            for (size_t s = 0; s < surfaces; ++s)
                if (c == (road.m_vSurfaces[s].uFill & 0xFFFFFFu) || c == (road.m_vSurfaces[s].uEdge & 0xFFFFFFu)) {
                    road_colour = true;
                    on_band = on_band || band[s][static_cast<size_t>(y) * w + x];
                }
            if (road_colour && !on_band) {
                stray[static_cast<size_t>(y) * w + x] = true;
                anyStray = true;
            }
        }
    if (anyStray) {
        // Blots of touching pixels, each told by its extent.
        std::vector<int> stack;
        for (int start = 0; start < w * h; ++start) {
            if (!stray[static_cast<size_t>(start)])
                continue;
            int count = 0, xmin = w, xmax = -1, ymin = h, ymax = -1;
            stray[static_cast<size_t>(start)] = false;
            stack.push_back(start);
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int x = at % w, y = at / w;
                ++count;
                xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !stray[static_cast<size_t>(ny) * w + nx])
                            continue;
                        stray[static_cast<size_t>(ny) * w + nx] = false;
                        stack.push_back(ny * w + nx);
                    }
            }
            if (count >= kSmallestBlot)
                faults.push_back("road colour off every link of the road: " + std::to_string(count) + " pixels in x " +
                                 std::to_string(xmin) + ".." + std::to_string(xmax) + ", y " + std::to_string(ymin) +
                                 ".." + std::to_string(ymax));
        }
    }
    for (const sRoadLink& link : road.m_vLinks) {
        if (link.iSurface == sRoadLink::kUnpainted)
            continue;
        const qim::vec2 a = road.m_vPoints[static_cast<size_t>(link.iFrom)];
        const qim::vec2 b = road.m_vPoints[static_cast<size_t>(link.iTo)];
        const std::string what = "the link " + At(a) + " - " + At(b);
        const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const int steps = std::max(1, static_cast<int>(length / 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            if (!picture.Inside(x, y))
                continue;
            const uint32_t c = picture.At(static_cast<int>(x), static_cast<int>(y));
            bool painted = false;
            for (const sRoadSurface& surface : road.m_vSurfaces)
                painted = painted || c == (surface.uFill & 0xFFFFFFu);
            if (!painted) {
                faults.push_back(what + " is not painted: at " + At(qim::vec2{x, y}) + " the picture shows " + Hex(c));
                break;
            }
        }
    }
    return faults;
}

// The road points reached from the starts over the road's links, every
// obstacle passed (barriers are cleared in play); over the painted ones
// alone unless the units swim.
std::vector<bool> Reached(const sRoadPicture& road, const std::vector<int32_t>& starts, bool swims) {
    const size_t n = road.m_vPoints.size();
    std::vector<std::vector<int32_t>> next(n);
    for (const sRoadLink& link : road.m_vLinks)
        if (swims || link.iSurface != sRoadLink::kUnpainted) {
            next[static_cast<size_t>(link.iFrom)].push_back(link.iTo);
            next[static_cast<size_t>(link.iTo)].push_back(link.iFrom);
        }
    std::vector<bool> reached(n, false);
    std::vector<int32_t> frontier;
    for (int32_t s : starts)
        if (s >= 0 && static_cast<size_t>(s) < n && !reached[static_cast<size_t>(s)]) {
            reached[static_cast<size_t>(s)] = true;
            frontier.push_back(s);
        }
    while (!frontier.empty()) {
        const int32_t node = frontier.back();
        frontier.pop_back();
        for (int32_t to : next[static_cast<size_t>(node)])
            if (!reached[static_cast<size_t>(to)]) {
                reached[static_cast<size_t>(to)] = true;
                frontier.push_back(to);
            }
    }
    return reached;
}

// The reached point nearest to p, and its distance; -1 when none is reached.
int NearestReached(const cRoad& road, const std::vector<bool>& reached, const qim::vec2& p, float& distance) {
    int best = -1;
    distance = 0.0f;
    for (int i = 0; i < road.GetPointCount(); ++i) {
        if (i >= static_cast<int>(reached.size()) || !reached[static_cast<size_t>(i)])
            continue;
        const float d = std::sqrt(qim::vec2::Subtract(road.GetPoint(i), p).LengthSquared());
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

std::string Describe(cObject* object) {
    std::ostringstream out;
    out << (object->GetName().empty() ? "#" + std::to_string(object->GetId()) : "\"" + object->GetName() + "\"")
        << " (type " << object->GetType();
    if (!object->GetKind().empty())
        out << " " << object->GetKind();
    out << " at " << At(object->GetPosition()) << ")";
    return out.str();
}

// Units the road does not carry: they fly or hang on their own cable, as
// the job dispatcher serves them.
bool OffTheRoads(int32_t unitType) {
    return unitType == OBJECT_TYPE_HELICOPTER || unitType == OBJECT_TYPE_PLANE || unitType == OBJECT_TYPE_LIFT;
}

// Units that also go by the lanes a picture leaves to the water.
bool Swims(int32_t unitType) { return unitType == OBJECT_TYPE_BOAT || unitType == OBJECT_TYPE_RESCUE_DOG; }

// Every object that needs a unit of the roads, as the game answers it
// (its GetNeededUnitType): its work point for such a unit within reach of
// the road that leads to the units of that kind, a painted one for those
// that walk. One line a fault.
std::vector<std::string> WorkPlaceFaults(cMagicWidget& level, const sRoadPicture& painted) {
    std::vector<std::string> faults;
    const cRoad* road = level.GetRoad();
    if (!road || road->GetPointCount() == 0)
        return {"the level has no road"};
    for (int layer = 0; layer < 10; ++layer)
        for (cObject* object : level.GetLayer(layer)) {
            if (!object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                continue;
            cGameObject* target = static_cast<cGameObject*>(object);
            const int32_t need = target->GetNeededUnitType();
            if (need == 0 || OffTheRoads(need))
                continue;
            std::vector<int32_t> starts;
            cObject* unit = nullptr;
            for (cObject* candidate : level.FindObjectsKindOf(need, -1)) {
                if (candidate == object || !candidate->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
                    continue;
                unit = unit ? unit : candidate;
                for (int32_t point : static_cast<cGameObject*>(candidate)->GetRoadNodes())
                    starts.push_back(point);
            }
            // A unit kind the level holds none of is another check's matter.
            if (!unit)
                continue;
            const std::vector<bool> reached = Reached(painted, starts, Swims(need));
            float d = 0.0f;
            const int near = NearestReached(*road, reached, object->GetPosition(), d);
            if (near < 0) {
                faults.push_back(Describe(object) + ": no road reaches it from its units");
                continue;
            }
            const qim::vec2 work = target->GetEntryPoint(road->GetPoint(near), unit);
            NearestReached(*road, reached, work, d);
            if (d > kBesideRoad)
                faults.push_back(Describe(object) + ": its work point " + At(work) + " lies " +
                                 std::to_string(static_cast<int>(d)) + " from the road of its units (type " +
                                 std::to_string(need) + ")");
        }
    return faults;
}

bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

qim::sRectF ToVirtual(const cBaseWidget& scene, const qim::sRectF& world) {
    const qim::vec2 a = scene.WorldToVirtual(qim::vec2{world.x, world.y});
    const qim::vec2 b = scene.WorldToVirtual(qim::vec2{world.x + world.width, world.y + world.height});
    return qim::sRectF{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The exit: a node on the road the workers' base reaches, in view and
// clear of the heads-up display's panels, with its signpost beside it, in
// view and clear as well.
std::vector<std::string> ExitFaults(cMagicWidget& level, const sRoadPicture& painted,
                                    const std::vector<qim_test::sScreenCover>& covers) {
    std::vector<std::string> faults;
    const ObjectList exits = level.FindObjectsByName("exit", -1);
    if (exits.empty() || !exits.front()->IsKindOf(OBJECT_TYPE_NODE))
        return {"no node named \"exit\""};
    const qim::vec2 exit = exits.front()->GetPosition();
    const cRoad* road = level.GetRoad();
    std::vector<int32_t> starts;
    for (cObject* base : level.FindObjectsByType(OBJECT_TYPE_WORKER_BASE, -1))
        for (int32_t point : static_cast<cGameObject*>(base)->GetRoadNodes())
            starts.push_back(point);
    float d = 0.0f;
    if (road && NearestReached(*road, Reached(painted, starts, false), exit, d) < 0)
        faults.push_back("no road from the workers' base");
    else if (d > cRoad::kPointRadius)
        faults.push_back("the exit " + At(exit) + " lies " + std::to_string(static_cast<int>(d)) +
                         " from the road the workers' base reaches");
    const qim::sRectF screen{0.0f, 0.0f, 1366.0f, 768.0f};
    auto inViewAndClear = [&](const std::string& what, const qim::sRectF& world) {
        const qim::sRectF seen = ToVirtual(level, world);
        if (seen.x < screen.x || seen.y < screen.y || seen.x + seen.width > screen.width ||
            seen.y + seen.height > screen.height)
            faults.push_back(what + " is not wholly in view");
        for (const qim_test::sScreenCover& cover : covers)
            if (cover.m_sName.rfind("level.", 0) == 0 && Overlaps(seen, cover.m_Rect))
                faults.push_back(what + " lies under " + cover.m_sName);
    };
    inViewAndClear("the exit " + At(exit), qim::sRectF{exit.x - 1.0f, exit.y - 1.0f, 2.0f, 2.0f});
    cObject* sign = nullptr;
    for (cObject* decor : level.FindObjectsKindOf(OBJECT_TYPE_DECOR, -1))
        if (decor->GetKind().find(kExitSign) != std::string::npos &&
            std::sqrt(qim::vec2::Subtract(decor->GetPosition(), exit).LengthSquared()) <= kSignNearExit)
            sign = decor;
    if (!sign)
        faults.push_back("no signpost (" + std::string(kExitSign) + ") marks the exit " + At(exit));
    else
        inViewAndClear("the exit's signpost", sign->GetRect(-1));
    return faults;
}

// The roads line of the level's picture in its recipe; null for a picture
// without one (it paints no road of its own).
const picmake::sShape* RoadsOf(const std::vector<picmake::sPictureRecipe>& pictures, const std::string& level) {
    for (const picmake::sPictureRecipe& picture : pictures)
        if (picture.sName == level)
            for (const picmake::sShape& shape : picture.vShapes)
                if (shape.Kind == picmake::eKind::Roads)
                    return &shape;
    return nullptr;
}

class PaintedRoads : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        m_Host.SetScreen(683, 384);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(30);
        for (const char* recipe : {"texture__back", "extra__texture__back"}) {
            std::vector<picmake::sPictureRecipe> pictures;
            std::string error;
            ASSERT_TRUE(picmake::ParsePictures(qim_test::ReadSource(std::string("data/pictures/") + recipe + ".txt"),
                                               pictures, error))
                << recipe << ": " << error;
            m_vPictures.insert(m_vPictures.end(), pictures.begin(), pictures.end());
        }
    }

    // The level loaded as the map loads it, in its first frames of play.
    cMagicWidget* Open(int index) {
        Garden().SetCurLevel(index);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        for (int i = 0; i < 600 && !(level && level->GetMode() == WIDGET_MODE_PLAY); ++i) {
            Frame();
            level = GetMagicWidget();
        }
        if (level && level->GetMode() == WIDGET_MODE_PLAY)
            Frames(3);
        return level && level->GetMode() == WIDGET_MODE_PLAY ? level : nullptr;
    }

    void Close() {
        Garden().SwitchWidget("map", "level");
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(5);
    }

    void CheckLevels(int first, int last) {
        int checked = 0;
        for (int index : qim_test::SourceLevelIndices()) {
            if (index + 600 < first || index + 600 > last)
                continue;
            cMagicWidget* level = Open(index);
            ASSERT_NE(level, nullptr) << index;
            const std::string name = level->GetLevelName();
            const std::string folder =
                qim_test::BuiltDataFolder() + (level->IsExtraLevel() ? "/extra/texture/back" : "/texture/back");
            sPicture picture;
            ASSERT_TRUE(ReadBackground(folder, name, picture)) << name << ": no background in " << folder;
            ASSERT_NE(level->GetRoad(), nullptr) << name;
            const sRoadPicture road = RoadPicture(*level->GetRoad(), RoadsOf(m_vPictures, name));
            for (const std::string& fault : PictureFaults(picture, road))
                ADD_FAILURE() << name << ": " << fault;
            for (const std::string& fault : WorkPlaceFaults(*level, road))
                ADD_FAILURE() << name << ": " << fault;
            for (const std::string& fault : ExitFaults(*level, road, qim_test::LevelCovers()))
                ADD_FAILURE() << name << ": " << fault;
            ++checked;
            ASSERT_NO_FATAL_FAILURE(Close());
        }
        EXPECT_EQ(checked, last - first + 1);
    }

    std::vector<picmake::sPictureRecipe> m_vPictures;
};

// The picture check on a small picture drawn by the picture maker: a
// road as drawn passes; a stray patch of road colour, a link the picture
// leaves out and a road painted off its points fail, each where it lies.
TEST(PaintedRoadPicture, FaultsAreFoundWhereThePictureLeavesTheRoad) {
    const uint32_t grass = 0xFF74B04Au;
    // An L with a spur off its upright.
    const std::vector<picmake::sRoadPoint> points{{20, 20}, {60, 20}, {100, 20}, {100, 60}, {100, 100}, {140, 60}};
    auto shape = [](std::vector<picmake::sRoadPoint> at) {
        picmake::sShape roads;
        roads.Kind = picmake::eKind::Roads;
        roads.vPoints = std::move(at);
        return roads;
    };
    auto draw = [&](const picmake::sShape& roads) {
        picmake::sPictureRecipe recipe;
        recipe.sName = "p";
        recipe.iWidth = 180;
        recipe.iHeight = 140;
        picmake::sShape fill;
        fill.aColors[0] = grass;
        recipe.vShapes = {fill, roads};
        const atlasmake::cCanvas canvas = picmake::DrawPicture(recipe);
        sPicture picture;
        picture.m_iWidth = canvas.GetWidth();
        picture.m_iHeight = canvas.GetHeight();
        for (int y = 0; y < picture.m_iHeight; ++y)
            for (int x = 0; x < picture.m_iWidth; ++x)
                picture.m_vPixels.push_back(canvas.Get(x, y));
        return picture;
    };
    sRoadPicture road;
    for (const picmake::sRoadPoint& p : points)
        road.m_vPoints.push_back(qim::vec2{p.fX, p.fY});
    road.m_vLinks = picmake::RoadLinks(shape(points));
    road.m_vSurfaces = {sRoadSurface()};
    ASSERT_EQ(road.m_vLinks.size(), 5u);

    const sPicture whole = draw(shape(points));
    EXPECT_TRUE(PictureFaults(whole, road).empty());

    sPicture patched = whole;
    for (int y = 110; y < 120; ++y)
        for (int x = 20; x < 40; ++x)
            patched.m_vPixels[static_cast<size_t>(y) * patched.m_iWidth + x] = sRoadSurface().uFill;
    // A few pixels where outlines blend into a road colour are no road.
    for (int x = 160; x < 163; ++x)
        patched.m_vPixels[static_cast<size_t>(130) * patched.m_iWidth + x] = sRoadSurface().uEdge;

    std::vector<picmake::sRoadPoint> noSpur = points;
    noSpur.pop_back();
    std::vector<picmake::sRoadPoint> shifted = points;
    for (picmake::sRoadPoint& p : shifted)
        p.fY += 30;

    struct {
        const char* m_pWhat;
        sPicture m_Picture;
        std::vector<std::string> m_vFaults;
        bool m_bOnlyThese;
    } const cases[] = {
        {"a stray patch", patched, {"road colour off every link of the road: 200 pixels in x 20..39, y 110..119"}, true},
        {"the spur left out", draw(shape(noSpur)), {"the link 100,60 - 140,60 is not painted"}, true},
        {"the road painted lower",
         draw(shape(shifted)),
         {"road colour off every link of the road", "the link 20,20 - 60,20 is not painted"},
         false},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = PictureFaults(c.m_Picture, road);
        std::string all;
        for (const std::string& fault : faults)
            all += "\n  " + fault;
        for (const std::string& expected : c.m_vFaults) {
            bool found = false;
            for (const std::string& fault : faults)
                found = found || fault.find(expected) == 0;
            EXPECT_TRUE(found) << c.m_pWhat << ": no \"" << expected << "\" among" << all;
        }
        if (c.m_bOnlyThese) {
            EXPECT_EQ(faults.size(), c.m_vFaults.size()) << c.m_pWhat << ":" << all;
        }
    }
}

TEST_F(PaintedRoads, TheLevels600To609) { CheckLevels(600, 609); }
TEST_F(PaintedRoads, TheLevels610To619) { CheckLevels(610, 619); }
TEST_F(PaintedRoads, TheLevels620To629) { CheckLevels(620, 629); }
TEST_F(PaintedRoads, TheLevels630To639) { CheckLevels(630, 639); }
TEST_F(PaintedRoads, TheLevels640To649) { CheckLevels(640, 649); }
TEST_F(PaintedRoads, TheLevels650To659) { CheckLevels(650, 659); }
TEST_F(PaintedRoads, TheLevels660To669) { CheckLevels(660, 669); }

} // namespace
