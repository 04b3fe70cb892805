/*
 * Answers the hostile unit's hooks with one constant row of looks, which names the rescue dog's
 * type.
 */
#include "objects/units/snake.h"

namespace {

const sHostileLooks kSnakeLooks = {"snake", "snake", "snake", OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, false};

} // namespace

void cSnake::SetAfterimages(bool) {}

const sHostileLooks& cSnake::GetLooks() const { return kSnakeLooks; }
