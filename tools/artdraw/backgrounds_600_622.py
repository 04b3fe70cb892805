"""Level backgrounds 600 to 622 drawn as pictures: each level's place as its
recipe's comment, its talks and its objects describe it. The roads are not
drawn here: the picture maker lays them over the drawing from the level's
own road points. Drawn in y down, 1366 by 768; a recipe's y up is turned
with Y()."""

from backgrounds import Y  # noqa: F401

# Main levels by name ("600") into texture__back, extra ones into
# extra__texture__back.
BACKGROUNDS = {}
EXTRA_BACKGROUNDS = {}
