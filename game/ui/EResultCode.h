// The codes windows and dialogs close with (EResultCode) and the codes scenes and windows are
// created with (ECreateCode). Both are plain integers: a value means only what its receiver makes
// of it, so one number can carry two names where unrelated screens use it.
#pragma once

enum EResultCode : int {
    // The general answers of every dialog.
    RESULT_OK = 0,
    RESULT_CANCEL = 1,
    // Character level-up: buy the missing coins first.
    RESULT_BUY_COIN = 2,
    // The stage dialog asks to be shown again.
    RESULT_REOPEN_STAGE_DIALOG = 3,
    // The screen closes so that its opener builds it anew from the current state.
    RESULT_REOPEN = 10,

    // Stage result dialog.
    RESULT_NEXT_STAGE = 101,
    RESULT_RETRY_STAGE = 102,
    RESULT_BACK_TO_MAP = 103,
    // Character detail, background detail and garden dialogs (arrow buttons).
    RESULT_PREV_QURO = 103,
    RESULT_NEXT_QURO = 104,

    // Pause dialog and the play window.
    RESULT_GIVEUP_1 = 105,
    RESULT_GIVEUP_2 = 106,
    RESULT_GIVEUP_3 = 107,
    RESULT_RESTART = 108,
    RESULT_RESUME = 109,
    RESULT_STAGE_END_1 = 110,
    RESULT_STAGE_END_2 = 111,
    RESULT_STAGE_END_3 = 112,

    RESULT_SKIP_ALL = 114,
    RESULT_SKIP_TUTORIAL = 115,
    RESULT_SKIP_ALL_TUTORIALS = 116,

    RESULT_SEARCH_FRIEND = 201,

    // Stage dialog and map window.
    RESULT_PLAY_STAGE = 251,
    RESULT_SKIPPED_STAGE = 252,
    RESULT_CLEARED_WITH_TICKET = 253,
    RESULT_OPEN_QURO_LIST = 254,
    RESULT_OPEN_GACHA = 255,

    // Title window.
    RESULT_ENTER_GAME_1 = 301,
    RESULT_ENTER_GAME_2 = 302,

    // Map switches.
    RESULT_GO_NORMAL_MAP = 401,
    RESULT_GO_EVENT_MAP = 402,
    RESULT_GO_FEST_MAP_1 = 403,
    RESULT_GO_FEST_MAP_2 = 404,
    RESULT_GO_DOJO_MAP = 405,
    RESULT_GO_CRAFT_MAP_1 = 406,
    RESULT_GO_CRAFT_MAP_2 = 407,
    RESULT_GO_DINNER_MAP = 408,
    RESULT_GO_SUGOROKU_MAP = 409,

    // Area unlock dialogs and the minimap.
    RESULT_UNLOCK_AREA_1 = 501,
    RESULT_UNLOCK_AREA_2 = 502,
    RESULT_UNLOCK_AREA_3 = 503,
    RESULT_UNLOCK_AREA_4 = 504,
    RESULT_SHOW_WAY_TO_AREA = 505,
    RESULT_GO_RAINBOW_STAGE = 506,
    RESULT_GO_CHOSEN_AREA = 507,

    RESULT_RAINBOW_STAGE_STARTED = 601,

    RESULT_BACK_TO_TITLE = 901,
};

enum ECreateCode : int {
    CREATE_DEFAULT = 0,
    // Map kinds the map scene reopens with.
    CREATE_NORMAL_MAP = 1,
    CREATE_EVENT_MAP = 2,
    CREATE_FEST_MAP = 3,
    CREATE_DOJO_MAP = 4,
    CREATE_CRAFT_MAP = 5,
    CREATE_DINNER_MAP = 6,
    CREATE_SUGOROKU_MAP = 7,
    // The loading chain's login found an existing player, or made a new one.
    CREATE_EXISTING_PLAYER = 8,
    CREATE_NEW_PLAYER = 9,
    // Return codes from a stage to the map.
    CREATE_CLEARED_AGAIN = 101,
    CREATE_FIRST_CLEAR = 102,
    CREATE_FAILED = 103,
    CREATE_FIRST_CLEAR_LATEST = 104,
    CREATE_FIRST_CLEAR_MAP_END = 105,
    CREATE_TRIAL_CLEARED = 106,
    CREATE_GIVEN_UP = 107,
    CREATE_FEST_TERM_OVER = 109,
    CREATE_DOJO_CLEARED = 110,
    CREATE_DOJO_FAILED = 111,
    CREATE_GIVEN_UP_DOJO = 112,
    CREATE_GIVEN_UP_CRAFT = 113,
};
