#pragma once
// The names the app hands to the engine, the store and the network: touch phases, fonts, widget
// themes and styles, alignments, request methods, file names and the settings file's keys.
#include <string>

#include "wire/operations.h"

namespace bj {

// ---------------------------------------------------------------- touch phases
inline const std::string TOUCH = "touch";
inline const std::string BEGAN = "began";
inline const std::string MOVED = "moved";
inline const std::string ENDED = "ended";
inline const std::string CANCELLED = "cancelled";
inline const std::string ACCELEROMETER = "accelerometer";

// ---------------------------------------------------------------- fonts, widgets
inline const std::string FONT1 = "FONT1";
inline const std::string FONT2 = "FONT2";
inline const std::string THEME_1 = "theme_1";
inline const std::string MSGBOX = "msgBox";
inline const std::string CAPTION = "caption";
inline const std::string WIN_LOGIN = "winLogin";
inline const std::string WIN1 = "win1";
inline const std::string BUTTON_BACK = "btnBack";
inline const std::string BUTTON_INFO = "btnInfo";
inline const std::string LEFT = "left";
inline const std::string RIGHT = "right";
inline const std::string CENTER = "center";

// ---------------------------------------------------------------- requests and files
inline const std::string GET = "GET";
inline const std::string POST = "POST";
inline const std::string DB_NAME = "blackjack.db";
inline const std::string DB_INIT = "blackjack_seed.db";
inline const std::string AUDIO_DIR = "audio/";
// The saved session in the documents folder: who is logged in, never a password or digest.
inline const std::string SESSION_FILE = "lq_st.txt";

// The main menu's two pages on the maker's site (ORVANE_URL), opened on Windows desktops.
inline const std::string ORVANE_HELP_PAGE = "vktr_help.html";
inline const std::string ORVANE_CONTACT_PAGE = "vktr_contact.html";

// Game-server endpoints and other addresses and keys are settings (app/settings.h):
// these are their keys in the settings file, never their values. The endpoints' keys are their
// operations' own (wire/operations.h).
inline const std::string PHP_URL_GET_PARAMS{wire::GetParams::endpoint.addressKey};
inline const std::string PHP_URL_SCORE_GAME{wire::ScoreGame::endpoint.addressKey};
inline const std::string PHP_URL_DISCO_GAME{wire::DiscoGame::endpoint.addressKey};
inline const std::string PHP_URL_CHECK_USER{wire::CheckUser::endpoint.addressKey};
inline const std::string PHP_URL_CREATE_USER{wire::CreateUser::endpoint.addressKey};
inline const std::string PHP_URL_LOGIN_USER{wire::LoginUser::endpoint.addressKey};
inline const std::string PHP_URL_ELO{wire::Elo::endpoint.addressKey};
inline const std::string PHP_URL_INSERT_GAME{wire::InsertGame::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_GAME{wire::SelectGame::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_LEADERBOARD{wire::SelectLeaderboard::endpoint.addressKey};
inline const std::string PHP_URL_SELECT_LEADERBOARD_COUNTRY{
    wire::SelectLeaderboardCountry::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_COINS{wire::UpdateCoins::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_COUNTRY2{wire::UpdateCountry::endpoint.addressKey};
inline const std::string PHP_URL_UPDATE_GAME_SEEN{wire::UpdateGameSeen::endpoint.addressKey};
inline const std::string HTML_URL = "HTML_URL";
inline const std::string ORVANE_URL = "ORVANE_URL";
inline const std::string PRODUCT_PAGE_URL = "PRODUCT_PAGE_URL";
inline const std::string MASTER_KEY = "MASTER_KEY";
inline const std::string FB_ID_KEY = "FB_ID";

}  // namespace bj
