#pragma once

#include <string>

#include "tools/atlasmake/atlas_draw.h"
#include "tools/atlasmake/atlas_layout.h"
#include "tools/atlasmake/atlas_recipe.h"

namespace atlasmake {

// Every frame drawn at its place: from art/NAME.svg where the sprite has a
// drawing there (see atlas_svg.h), else its shape. False with a message in
// error when a drawing does not read or lacks a frame.
bool DrawAtlas(const sAtlasRecipe& recipe, const sAtlasLayout& layout, const std::string& art, cCanvas& canvas,
               std::string& error);

// The sprite script that runs beside the texture registered as textureName:
// one record per sprite, its frames in texture coordinates (v from the
// bottom), its polygon and points relative to the pivot. source names the
// recipe in the header comment only.
std::string SpriteScript(const sAtlasRecipe& recipe, const sAtlasLayout& layout, const std::string& textureName,
                         const std::string& source);

// The canvas as a PNG (rows turned upright), written whole or not at all
// and checked by reading it back. False with a message in error.
bool WriteCanvasPng(const cCanvas& canvas, const std::string& path, std::string& error);

// The recipe text to outDir/name.png and outDir/name.lua, the sprites
// drawn from the folder art where they have a drawing there (none when art
// is empty). The same inputs give the same bytes. False with a message in
// error.
bool MakeAtlas(const std::string& recipeText, const std::string& name, const std::string& source,
               const std::string& outDir, std::string& error, const std::string& art = std::string());

} // namespace atlasmake
