#pragma once

#include "engine/ResponseDesign.h"

#include <array>

/** How the settings menu offers each response design: its item, in the menu's order. The labels
    are the host parameter's choices (`responseDesign::names`). */
struct ResponseChoiceInfo
{
    ResponseDesign design;
    int menuItemId;
};

inline constexpr std::array<ResponseChoiceInfo, 2> kResponseChoices { {
    { ResponseDesign::classic, 920021 },
    { ResponseDesign::analogMatched, 920022 },
} };
