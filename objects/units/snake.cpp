#include "objects/units/snake.h"

namespace {

const sHostileLooks kSnakeLooks = {"snake", "snake", "snake", OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, false};

} // namespace

int cSnake::GetType() const { return OBJECT_TYPE_SNAKE; }

bool cSnake::IsKindOf(int type) const { return type == OBJECT_TYPE_SNAKE || cHostileUnit::IsKindOf(type); }

void cSnake::SetAfterimages(bool) {}

const sHostileLooks& cSnake::GetLooks() const { return kSnakeLooks; }
