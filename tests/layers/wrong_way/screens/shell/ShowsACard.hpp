#pragma once

// Stands below the battle, so it may not show a battle card this way.
#include "battle/rules/Card.hpp"
