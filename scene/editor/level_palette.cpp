// The level screen's palette and level commands in the editor. The tables
// are the designers' palette as it stands: every category opens with the
// back cell, and cells whose picture the data set lacks are left out.

#include <cmath>

#include "app/middle.h"
#include "app/sprite_lookup.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "scene/editor/editor_palette.h"
#include "scene/level_file.h"
#include "scene/level_widget.h"

namespace {

// The first page, which has no back cell. Cells of type 0 are commands: their template is the name
// that RunLevelPaletteCommand receives, and except for "crowd" it must match a name in
// kLevelCategories. Cells with another type go on to OnEditorCommand.
const sPaletteRun kLevelTopLevel[] = {
    Cell("editor_level", 0, "level"),
    Cell("editor_road_add", 18, ""),
    Cell("editor_info", 4, ""),
    Cell("editor_node", 3, ""),
    Cell("food", 0, "res"),
    Cell("house0", 0, "build"),
    Cell("worker_run0", 0, "man"),
    Cell("bar_stone00", 0, "barrier"),
    Cell("helicopter_base", 0, "helicopter"),
    Cell("boat0", 0, "boat"),
    Cell("water0", 0, "water"),
    Cell("train", 0, "train"),
    Cell("part_star", 0, "particles"),
    Cell("decor0_road_sign0", 0, "decor_road"),
    Cell("decor0_tree1", 0, "decor0"),
    Cell("decor0_grass0", 0, "decor2"),
    Cell("editor_node", 0, "crowd"),
    Cell("307_tunnel", 0, "back_ex"),
    Cell("editor_water", 152, ""),
    Cell("offroad0", 0, "offroad"),
    Cell("kennel0", 0, "kennel"),
    Cell("decor_0_0", 0, "decor_0"),
    Cell("decor_1_1", 0, "decor_1"),
    Cell("decor_2_0", 0, "decor_2"),
    Cell("decor_1_24b", 0, "decor_3"),
    Cell("swarm1", 0, "swarm"),
    Cell("sticker_0", 0, "sticker"),
    Cell("collectible_0", 0, "collectible"),
};

// The picture and the object's string often differ: "food_big" gives "food2". Where they agree,
// "=" saves the repetition; "bonus_fast_offroader" needs its string written out because it drops
// the final "er".
const sPaletteRun kResCells[] = {
    Cell("food", 108, "food1"),
    Cell("food_big", 108, "food2"),
    Cell("wood", 108, "wood1"),
    Cell("wood_big", 108, "wood2"),
    Cell("money", 108, "money1"),
    Cell("money_big", 108, "money2"),
    Cell("gas", 108, "gas1"),
    Cell("gas_big", 108, "gas2"),
    Cell("dynamite", 108, "="),
    Cell("bonus_fast_people", 147, "="),
    Cell("bonus_fast_helicopter", 147, "="),
    Cell("bonus_fast_boat", 147, "="),
    Cell("bonus_fast_food", 147, "="),
    Cell("bonus_fast_wood", 147, "="),
    Cell("bonus_fast_money", 147, "="),
    Cell("bonus_fast_bone", 147, "="),
    Cell("bonus_fast_gas", 147, "="),
    Cell("bonus_fast_offroader", 147, "bonus_fast_offroad"),
    Cell("boneres", 108, "bone1"),
    Cell("boneres_big", 108, "bone2"),
    Cell("find0", 108, "="),
    Cell("find1", 108, "="),
    Cell("find2", 108, "="),
    Cell("find3", 108, "="),
};
// A picture is no key: "base0" stands here twice, with types 110 and 122. The closing range
// includes both ends, giving eleven cells from darkness_0 to darkness_10.
const sPaletteRun kBuildCells[] = {
    Cell("build_place", 146, "="),
    Cell("base0", 110, ""),
    Cell("base1", 110, "new"),
    Cell("base2", 110, "small"),
    Cell("house0", 101, "house"),
    Cell("gas0", 101, "derrick"),
    Cell("burger0", 101, "burger"),
    Cell("dogfood0", 101, "dogfood"),
    Cell("sawmill0", 101, "sawmill"),
    Cell("hospital", 117, "="),
    Cell("base3", 117, "small"),
    Cell("police", 124, "="),
    Cell("base0", 122, ""),
    Cell("firestation", 126, "="),
    Cell("tap", 128, ""),
    Cell("generator", 144, "="),
    Cell("finish_base0", 149, ""),
    Cell("tech", 144, "="),
    Cell("transformator_0", 164, "transformator"),
    Cell("batsflocke_0", 166, "batsflock"),
    Range("darkness_%i", 102, "=", 0, 10),
};
// The birds are cFlyDecor objects, so their strings name the idle animation, the flying one, the
// shadow and the height: bird00 flies with a height of 128. bird02 uses its idle animation for
// both.
const sPaletteRun kManCells[] = {
    Cell("worker_run0", 104, ""),
    Cell("man_run0", 109, ""),
    Cell("medic_run0", 116, ""),
    Cell("maroder_run0", 121, ""),
    Cell("cop_run0", 123, ""),
    Cell("firefighter_run0", 125, ""),
    Cell("cat0_run5", 105, "cat"),
    Cell("dog0_run5", 105, "dog"),
    Cell("snake_run0", 160, ""),
    Cell("butterfly", 2, "anim=butterfly;random"),
    Cell("bird00_idle", 6, "bird00_idle;bird00_action;bird00_sh;128"),
    Cell("bird01_idle", 6, "bird01_idle;bird01_action;bird01_sh;100"),
    Cell("bird02_idle", 6, "bird02_idle;bird02_idle;bird02_sh;92"),
};
const sPaletteRun kBarrierCells[] = {
    Cell("bigbridge00", 102, "="),
    Cell("bigbridge01", 102, "="),
    Cell("barrier_goaf_crane", 102, "="),
    Cell("bar_tree00", 102, "tree00"),
    Cell("bar_stone00", 102, "stone00"),
    Cell("bar_stone_big00", 102, "stone_big00"),
    Cell("bridge_wood00", 102, "="),
    Cell("bridge_wood01", 102, "="),
    Cell("bridge_auto00", 102, "="),
    Cell("bridge_auto01", 102, "="),
    Cell("stone_dynamite", 102, "="),
    Cell("broken_road0", 102, "="),
    Cell("broken_road1", 102, "="),
    Cell("broken_road2", 102, "="),
    Cell("airplane_parts", 102, "="),
    Cell("airplane_parts_2", 102, "="),
    Cell("barrier_goaf", 102, "="),
    Cell("swarm0", 102, "="),
    Cell("part_fire", 102, "fire"),
    Cell("part_fog_light", 102, "fog_light"),
    Cell("part_fog_medium", 102, "fog_medium"),
    Cell("part_fog_high", 102, "fog_high"),
    Cell("bonfire", 140, ""),
    Cell("part_oil", 102, "oil"),
};
// Starts at 1 because swarm0 is offered among the barriers; the range gives 25 cells.
const sPaletteRun kSwarmCells[] = {
    Range("swarm%i", 102, "=", 1, 25),
};
// Shares pictures with the resource page but not strings: "wood" of type 108 gives "heli_wood"
// here and "wood1" there. Changing one page leaves the other as it is.
const sPaletteRun kHelicopterCells[] = {
    Cell("helicopter_base", 111, ""),  Cell("heliport", 112, "="),     Cell("man_idle0", 109, "helicopter"),
    Cell("wood", 108, "heli_wood"),    Cell("food", 108, "heli_food"), Cell("money", 108, "heli_money"),
    Cell("boneres", 108, "heli_bone"), Cell("plane", 141, ""),         Cell("delivery_place0", 142, ""),
    Cell("base3", 134, "cure"),        Cell("beacon", 150, ""),        Cell("airport", 2, "simple=airport"),
};
// The fish cell passes frame 5 to the palette, while the other cells in these tables keep frame 0.
const sPaletteRun kBoatCells[] = {
    Cell("boat0", 113, ""),
    Cell("seaport", 114, ""),
    Cell("boat_wood", 108, "="),
    Cell("boat_fish_action1", 108, "boat_food", 5),
};
const sPaletteRun kOffroadCells[] = {
    Cell("offroad0", 153, ""),
    Cell("garage0", 154, ""),
    Cell("wood", 108, "offroad_wood"),
    Cell("food", 108, "offroad_food"),
    Cell("money", 108, "offroad_money"),
    Cell("gas", 108, "offroad_gas"),
    Cell("boneres", 108, "offroad_bone"),
    Cell("lift_00", 161, ""),
    Cell("lift_base_0", 162, "="),
    Cell("lift_base_1", 162, "="),
    Cell("lift_base_2", 162, "="),
    Cell("lift_base_3", 162, "="),
    Cell("lift_base_4", 162, "="),
    Cell("lift_base_5", 162, "="),
};
const sPaletteRun kKennelCells[] = {
    Cell("kennel0", 155, ""),
    Cell("rescuedog_wait0", 156, ""),
    Cell("goaf", 157, "="),
    Cell("goaf_1", 157, "="),
    Cell("goaf_2", 157, "="),
    Cell("goaf_3", 157, "="),
    Cell("goaf_4", 157, "="),
    Cell("goaf_5", 157, "="),
    Cell("goaf_6", 157, "="),
    Cell("goaf_7", 157, "="),
    Cell("goaf_8", 157, "="),
    Cell("goaf_9", 157, "="),
    Cell("crane0", 158, ""),
    Cell("cranebase", 159, ""),
    Cell("goaf_decor_0", 2, "simple=goaf_decor_0"),
    Cell("goaf_decor_1", 2, "simple=goaf_decor_1"),
};
const sPaletteRun kTrainCells[] = {
    Cell("train", 119, ""),
    Cell("railstation0", 118, "railstation"),
    Cell("airport0", 167, "airport"),
    Cell("radar0", 167, "radar"),
};
// The type 5 strings name a particle info, which is why one smoke picture can serve both "smoke"
// and "hard_smoke". The magic cloud is a cFlyDecor instead, with no shadow and height 0.
const sPaletteRun kParticlesCells[] = {
    Cell("magic_cloud", 6, "magic_cloud;magic_cloud;none;0"),
    Cell("part_oil", 5, "oil"),
    Cell("part_fire", 5, "fire"),
    Cell("part_smoke", 5, "smoke"),
    Cell("part_fog_light", 5, "fog_light"),
    Cell("part_smoke", 5, "hard_smoke"),
};
// Mixes three sorts of cell. Type 2 makes a single decor, with the lava overlay scrolling 0.01 per
// second on both axes; the type 0 names are commands that WaterTiling recognises and that cover
// the level with tiles; the last cell reuses the water3 picture for an object of type 151.
const sPaletteRun kWaterCells[] = {
    Cell("editor_water", 2, "simple=editor_water"),
    Cell("editor_land", 2, "simple=editor_land"),
    Cell("effect_lava_base", 2, "simple=effect_lava_base"),
    Cell("effect_lava_add", 2, "offset=effect_lava_add;0.01;0.01"),
    Cell("water0", 0, "gen_water0"),
    Cell("water1", 0, "gen_water1"),
    Cell("water2", 0, "gen_water2"),
    Cell("water3", 0, "gen_water3"),
    Cell("water3", 151, ""),
};
const sPaletteRun kDecorRoadCells[] = {
    Cell("decor0_road_sign0", 2, "simple=%s"),
    Cell("decor0_road_fence0", 2, "simple=%s"),
    Cell("decor0_road_fence1", 2, "simple=%s"),
    Cell("decor0_road_fence2", 2, "simple=%s"),
    Cell("decor0_drainage0", 2, "simple=%s"),
    Cell("decor0_drainage1", 2, "simple=%s"),
    Cell("house_water", 2, "simple=%s"),
    Cell("sawmill_water", 2, "simple=%s"),
    Cell("decor0_flowerbed", 2, "simple=%s"),
    Cell("decor0_pool", 2, "simple=%s"),
    Cell("decor0_bench", 2, "simple=%s"),
    Cell("decor_road_barrier", 2, "anim=decor_road_barrier"),
    Cell("decor_traffic0", 2, "simple=decor_traffic0"),
    Cell("decor_traffic1", 2, "simple=decor_traffic1"),
    Cell("decor_traffic2", 2, "anim=decor_traffic2"),
    Cell("swarm0", 2, "simple=swarm0"),
    Cell("oil_slick", 2, "simple=oil_slick"),
    Range("decor_barrier%i", 2, "simple=%s", 0, 4),
    Cell("decor5_snowman", 2, "anim=decor5_snowman"),
};
// The grid asks for 5 times 21, or 105, pictures, from decor0_tree0 to decor4_tree20; gaps in the
// numbering are harmless because cells without a picture are left out. For decor2_tree7 the string
// becomes "tree=decor2_tree7;-0.1;0.1;0.2": a sway between -0.1 and 0.1 at speed 0.2.
const sPaletteRun kDecor0Cells[] = {
    Grid("decor%i_tree%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 4, 0, 20),
    Cell("decor5_tree0", 2, "tree=decor5_tree0;-0.1;0.1;0.2"),
    Range("decor0_treewater%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 3),
};
const sPaletteRun kDecor2Cells[] = {
    Grid("decor%i_grass%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 4, 0, 19),
    Cell("decor_marsh0", 2, "tree=decor_marsh0;-0.1;0.1;0.2"),
    Cell("decor_marsh1", 2, "tree=decor_marsh1;-0.1;0.1;0.2"),
    Cell("decor_marsh2", 2, "tree=decor_marsh2;-0.1;0.1;0.2"),
};
const sPaletteRun kBackExCells[] = {
    Cell("307_tunnel", 2, "simple=%s"),  Cell("103_tunnel", 2, "simple=%s"), Cell("206_tunnel0", 2, "simple=%s"),
    Cell("206_tunnel1", 2, "simple=%s"), Cell("209_tunnel", 2, "simple=%s"), Cell("407_tunnel", 2, "simple=%s"),
    Cell("408_tunnel", 2, "simple=%s"),
};
const sPaletteRun kDecorSet0Cells[] = {
    Range("decor_0_%i", 2, "tree=%s;-0.1;0.1;0.2", 0, 19),
};
// Still pictures, unlike the two neighbouring sets: decor_0 sways as a tree and decor_2 is
// animated. The prefix in the template decides this, not the sprite's name.
const sPaletteRun kDecorSet1Cells[] = {
    Range("decor_1_%i", 2, "simple=%s", 0, 19),
};
const sPaletteRun kDecorSet2Cells[] = {
    Range("decor_2_%i", 2, "anim=%s", 0, 19),
};
// Continues the decor_1 pictures at 24, with 18 cells up to 41; numbers 20 to 23 are in neither
// table. decor_1_24b has its own cell because its suffix does not fit a numbered range.
const sPaletteRun kDecorSet3Cells[] = {
    Cell("decor_1_24b", 2, "simple=decor_1_24b"),
    Range("decor_1_%i", 2, "simple=%s", 24, 41),
    Cell("eyes_1", 2, "anim=eyes_1;random"),
    Range("lighthouse_%i", 165, "=", 1, 16),
};
const sPaletteRun kStickerCells[] = {
    Range("sticker_%i", 147, "=", 0, 4),
};
const sPaletteRun kCollectibleCells[] = {
    Range("collectible_%i", 163, "=", 0, 5),
};
// These strings are command names, compared literally in RunLevelPaletteCommand, so renaming one
// here means renaming it there.
const sPaletteRun kLevelCells[] = {
    Cell("editor_prev", 0, "level_prev"),       Cell("editor_next", 0, "level_next"),
    Cell("editor_level_down", 0, "level_down"), Cell("editor_level_up", 0, "level_up"),
    Cell("editor_level_del", 0, "level_clear"),
};
// Joins the command names of the first page to their tables. The counts come from the arrays, so a
// new cell needs no change here, but a new page needs an entry here and a cell in kLevelTopLevel.
// These names are looked up before most other commands, so one that equals a later command would
// hide it.
const sPaletteCategory kLevelCategories[] = {
    {"res", kResCells, sizeof(kResCells) / sizeof(kResCells[0])},
    {"build", kBuildCells, sizeof(kBuildCells) / sizeof(kBuildCells[0])},
    {"man", kManCells, sizeof(kManCells) / sizeof(kManCells[0])},
    {"barrier", kBarrierCells, sizeof(kBarrierCells) / sizeof(kBarrierCells[0])},
    {"swarm", kSwarmCells, sizeof(kSwarmCells) / sizeof(kSwarmCells[0])},
    {"helicopter", kHelicopterCells, sizeof(kHelicopterCells) / sizeof(kHelicopterCells[0])},
    {"boat", kBoatCells, sizeof(kBoatCells) / sizeof(kBoatCells[0])},
    {"offroad", kOffroadCells, sizeof(kOffroadCells) / sizeof(kOffroadCells[0])},
    {"kennel", kKennelCells, sizeof(kKennelCells) / sizeof(kKennelCells[0])},
    {"train", kTrainCells, sizeof(kTrainCells) / sizeof(kTrainCells[0])},
    {"particles", kParticlesCells, sizeof(kParticlesCells) / sizeof(kParticlesCells[0])},
    {"water", kWaterCells, sizeof(kWaterCells) / sizeof(kWaterCells[0])},
    {"decor_road", kDecorRoadCells, sizeof(kDecorRoadCells) / sizeof(kDecorRoadCells[0])},
    {"decor0", kDecor0Cells, sizeof(kDecor0Cells) / sizeof(kDecor0Cells[0])},
    {"decor2", kDecor2Cells, sizeof(kDecor2Cells) / sizeof(kDecor2Cells[0])},
    {"back_ex", kBackExCells, sizeof(kBackExCells) / sizeof(kBackExCells[0])},
    {"decor_0", kDecorSet0Cells, sizeof(kDecorSet0Cells) / sizeof(kDecorSet0Cells[0])},
    {"decor_1", kDecorSet1Cells, sizeof(kDecorSet1Cells) / sizeof(kDecorSet1Cells[0])},
    {"decor_2", kDecorSet2Cells, sizeof(kDecorSet2Cells) / sizeof(kDecorSet2Cells[0])},
    {"decor_3", kDecorSet3Cells, sizeof(kDecorSet3Cells) / sizeof(kDecorSet3Cells[0])},
    {"sticker", kStickerCells, sizeof(kStickerCells) / sizeof(kStickerCells[0])},
    {"collectible", kCollectibleCells, sizeof(kCollectibleCells) / sizeof(kCollectibleCells[0])},
    {"level", kLevelCells, sizeof(kLevelCells) / sizeof(kLevelCells[0])},
};

const size_t kLevelCategoryCount = sizeof(kLevelCategories) / sizeof(kLevelCategories[0]);

void Click() { qim::PlaySoundOnce("click"); }

// "gen_water0" to "gen_water3": the digit; -1 for any other name.
int WaterTiling(const std::string& name) {
    // The length is checked first, so "gen_water12" is refused rather than read as its last digit.
    // "gen_water3" gives 3 and "gen_water4" gives -1.
    const std::string prefix = "gen_water";
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const char digit = name.back();
    return digit >= '0' && digit <= '3' ? digit - '0' : -1;
}

} // namespace

int32_t cLevelWidget::GetLevelBufferIndex() const {
    // The index remembered by StartLevel, or by a later move, comes first, so a save goes to the
    // buffer the level came from even if the current level has changed since. -1 means there is no
    // buffer to name.
    if (m_iLevelBuffer >= 0)
        return m_iLevelBuffer;
    return g_pMiddle ? g_pMiddle->GetCurLevelIndex() : -1;
}

// Writes the edited level into its buffer, not to a file; the "_save" command does that
// afterwards. Without a valid index or a buffer it does nothing and reports nothing.
void cLevelWidget::SaveCurrentLevel() {
    const int index = GetLevelBufferIndex();
    if (!g_pMiddle || index < 0 || index >= g_pMiddle->GetLevelCount())
        return;
    if (qim::cByteStream* buffer = g_pMiddle->GetLevelBuffer(index))
        SaveLevel(*buffer, kLevelFileVersion);
}

bool cLevelWidget::StartLevel() {
    if (!g_pMiddle)
        return false;
    const int index = g_pMiddle->GetCurLevelIndex();
    // The index is checked against the level count before the buffer is asked for. On failure the
    // method returns before it changes anything in the widget.
    qim::cByteStream* buffer =
        index >= 0 && index < g_pMiddle->GetLevelCount() ? g_pMiddle->GetLevelBuffer(index) : nullptr;
    if (!buffer)
        return false;
    // Kept apart from any numbering of the level set: an extra level is
    // saved back into its own buffer.
    m_iLevelBuffer = index;
    // The level is loaded before PrepareLevel works on it, and the wait for the first order is set
    // last, after both.
    LoadLevel(*buffer);
    PrepareLevel();
    m_bWaitingForFirstOrder = true;
    return true;
}

// Ties a node to its crowd through three plain fields: the tag marks it as bound, the data repeats
// the crowd's data and the name is its place in the crowd as decimal text. The crowd's data must
// therefore be set before this call.
void cLevelWidget::BindCrowdNode(cObject* crowd, cObject* node, int index) {
    if (!crowd || !node)
        return;
    node->SetTag("crowd_bound");
    node->SetData(crowd->GetData());
    node->SetName(std::to_string(index));
}

// Runs the commands behind the palette's type 0 cells, testing in turn for the first page, a
// category, a crowd, water tiling, saving and the level commands. The rest goes to
// OnEditorCommand. Those calls name cLevelWidget explicitly, which bypasses virtual dispatch, so
// an override in a derived class is not entered from here.
int cLevelWidget::RunLevelPaletteCommand(int32_t type, const std::string& name, int32_t index) {
    if (type != 0)
        return cLevelWidget::OnEditorCommand(type, name, index);
    if (name == "second") {
        // The back cell of a category page sends this name. The first page is built directly with
        // AddPaletteRuns, since ShowPaletteCategory would put a back cell on it.
        ClearPalette();
        AddPaletteRuns(*this, kLevelTopLevel, sizeof(kLevelTopLevel) / sizeof(kLevelTopLevel[0]));
        Click();
        return 0;
    }
    if (const sPaletteCategory* category = FindPaletteCategory(kLevelCategories, kLevelCategoryCount, name)) {
        ShowPaletteCategory(*this, *category);
        // The level page ends here with a click; the other categories are also passed on to
        // OnEditorCommand once their cells are shown.
        if (name == "level") {
            Click();
            return 0;
        }
        return cLevelWidget::OnEditorCommand(type, name, index);
    }
    if (name == "crowd") {
        if (cObject* crowd = CreateObject(OBJECT_TYPE_CROWD, 0)) {
            // The crowd carries its own id as data before the nodes are bound, because
            // BindCrowdNode copies that value to them.
            crowd->SetData(crowd->GetId());
            int bound = 0;
            // The loop runs over a copy, so a change to the selection cannot disturb it. The
            // counter rises for nodes alone: a node, a house and a node selected in that order
            // give the names "0" and "1".
            const ObjectList selection = m_vSelection;
            for (cObject* object : selection)
                if (object->IsKindOf(OBJECT_TYPE_NODE))
                    BindCrowdNode(crowd, object, bound++);
        }
        Click();
        return 0;
    }
    const int water = WaterTiling(name);
    if (water >= 0) {
        const std::string sprite = "water" + std::to_string(water);
        const SpriteInfoEx info = GetSpriteInfoEx(sprite, true);
        // Element 0 of both arrays is read below, so a sprite without frames, sizes or pivots
        // yields no tiles.
        if (info.m_iFrameCount > 0 && info.m_pSizes && info.m_pPivots) {
            // Whole-number steps keep the tiles on a grid. The loops include the far edge: with a
            // tile width of 256 and a level width of 1024, columns start at 0, 256, 512, 768 and
            // 1024, so the right edge is covered too. The pivot is added to each position so that
            // the tile's corner, not its pivot, falls on the grid.
            const int w = qim::TruncToInt(info.m_pSizes[0].x);
            const int h = qim::TruncToInt(info.m_pSizes[0].y);
            const int dx = qim::TruncToInt(info.m_pPivots[0].x);
            const int dy = qim::TruncToInt(info.m_pPivots[0].y);
            // Sizes below 1 would never reach the level's edge.
            if (w > 0 && h > 0 && m_fLevelWidth >= 0.0f)
                for (int x = 0; static_cast<float>(x) <= m_fLevelWidth; x += w)
                    for (int y = 0; static_cast<float>(y) <= m_fLevelHeight; y += h)
                        if (cObject* tile = CreateObject(OBJECT_TYPE_DECOR, 0)) {
                            // The tiles are ordinary looping decor on layer 0. Running the command
                            // again adds a second set, as existing tiles are not looked for.
                            tile->SetKind("anim=" + sprite);
                            SetObjectLayer(tile, 0);
                            tile->SetPosition(static_cast<float>(x + dx), static_cast<float>(y + dy));
                        }
        }
        // Reached with or without tiles, so a missing sprite does not stop the command from being
        // passed on.
        return cLevelWidget::OnEditorCommand(type, name, index);
    }
    if (name == "_save") {
        // The open level has to reach its buffer before the files are written, or its latest edits
        // would be left out of them.
        SaveCurrentLevel();
        // Each file that cannot be written is named in a warning; the
        // command still ends.
        if (g_pMiddle)
            g_pMiddle->SaveLevelFiles();
        Click();
        return 0;
    }
    if (name == "level_prev" || name == "level_next") {
        // The edits are stored first because StartLevel loads another level into this widget.
        SaveCurrentLevel();
        m_bOpenInEditor = true;
        if (g_pMiddle) {
            // At either end of the set the target stays the current level: with ten levels,
            // "level_next" on index 9 keeps 9. The level is then loaded again from the buffer just
            // saved.
            const int current = GetLevelBufferIndex();
            int target = current;
            if (name == "level_prev" && current > 0)
                target = current - 1;
            else if (name == "level_next" && current < g_pMiddle->GetLevelCount() - 1)
                target = current + 1;
            // This must come before StartLevel, which takes its index from the current level.
            g_pMiddle->SetCurLevel(target);
        }
        StartLevel();
        // Loading mode is entered whatever StartLevel returned.
        SetMode(WIDGET_MODE_LOADING);
        Click();
        return 0;
    }
    if (name == "level_down" || name == "level_up") {
        if (g_pMiddle) {
            // Moves the level within the set without saving or reloading it, so the edits stay in
            // the widget.
            const int current = GetLevelBufferIndex();
            const int moved =
                name == "level_down" ? g_pMiddle->MoveLevelDown(current) : g_pMiddle->MoveLevelUp(current);
            g_pMiddle->SetCurLevel(moved);
            // The remembered index follows the move. If the level went from 4 to 5 and this stayed
            // at 4, the next save would overwrite the buffer of the level now at 4.
            m_iLevelBuffer = moved;
        }
        Click();
        return 0;
    }
    if (name == "level_clear") {
        Click();
        return 0;
    }
    // Names not handled above end here, among them "_road", which OnEditorCommand uses to toggle
    // road editing.
    return cLevelWidget::OnEditorCommand(type, name, index);
}
