/*
 * Names the app's screens and the effects used to move between them, so that callers share one
 * constant instead of repeating an id or an engine value. The scene constants are SceneId values
 * built at compile time, and the effect constants are aliases of the engine's own enumerators. The
 * records use a default SceneId to mean that no screen is set, so a real screen needs one of the
 * named ids.
 */
#pragma once
// The scenes' ids and the transitions between them.
#include "engine/scene_id.h"

namespace bj {

// ---------------------------------------------------------------- scenes and effects
// Typed ids, compared as numbers; the texts are their names in the log.
inline constexpr engine::SceneId SCENE_MAIN_MENU{"mainMenu"};
// Each text here differs from the others; a new scene that reused one would be indistinguishable
// by name in the log.
inline constexpr engine::SceneId SCENE_GAME{"game"};
inline constexpr engine::SceneId SCENE_CAREER_MODE{"careerMode"};
inline constexpr engine::SceneId SCENE_CUSTOM_CASINO{"customCasino"};
inline constexpr engine::SceneId SCENE_CUSTOM_CASINO_EDITOR{"customCasinoEditor"};
inline constexpr engine::SceneId SCENE_HELP{"help"};
inline constexpr engine::SceneId SCENE_SETTINGS_DEALER{"settingsDealer"};
inline constexpr engine::SceneId SCENE_SETTINGS_INTERFACE{"settingsInterface"};
inline constexpr engine::SceneId SCENE_SETTINGS_SOUND{"settingsSound"};
inline constexpr engine::SceneId SCENE_SETTINGS_TUTOR{"settingsTutor"};
inline constexpr engine::SceneId SCENE_MY_ACHIEVEMENTS{"myAchievements"};
// The text keeps its capitals, so a log search that respects case has to use BSChart.
inline constexpr engine::SceneId SCENE_BS_CHART{"BSChart"};
inline constexpr engine::SceneId SCENE_COUNTING_STATE{"countingState"};
inline constexpr engine::SceneId SCENE_SHOW_WITH_SCROLL{"showWithScroll"};
inline constexpr engine::SceneId SCENE_CHALLENGE_MODE{"challengeMode"};
inline constexpr engine::SceneId SCENE_DECLARE_WINNER{"declareWinner"};
inline constexpr engine::SceneId SCENE_LOGIN_MENU{"loginMenu"};
inline constexpr engine::SceneId SCENE_LOGIN_CUSTOM{"loginCustom"};
// A separate id from the login menu, custom, email and online login screens, despite the similar
// names.
inline constexpr engine::SceneId SCENE_LOGIN{"login"};
inline constexpr engine::SceneId SCENE_CREATE_ACCOUNT{"createAccount"};
inline constexpr engine::SceneId SCENE_CHOOSE_COUNTRY{"chooseCountry"};
inline constexpr engine::SceneId SCENE_ONLINE_ME{"onlineMe"};
inline constexpr engine::SceneId SCENE_LEADERBOARD{"leaderboard"};
inline constexpr engine::SceneId SCENE_LEADERBOARD_COUNTRY{"leaderboardCountry"};
inline constexpr engine::SceneId SCENE_TOP5_COUNTRY{"top5Country"};
inline constexpr engine::SceneId SCENE_SOCIAL{"social"};
inline constexpr engine::SceneId SCENE_OTHER_DEVICES{"otherDevices"};
// Logged as fullFeatureTV, which cannot be found by searching for the constant's short form.
inline constexpr engine::SceneId SCENE_FF_TV{"fullFeatureTV"};
inline constexpr engine::SceneId SCENE_FULLSCREEN{"fullScreen"};
inline constexpr engine::SceneId SCENE_EMAIL_LOGIN{"emailLogin"};
inline constexpr engine::SceneId SCENE_ONLINE_LOGIN{"onlineLogin"};

// The same value as the engine's enumerator, so either spelling can be passed or compared.
inline constexpr engine::Effect ANIM_SLIDE_LEFT = engine::Effect::SlideLeft;
inline constexpr engine::Effect ANIM_SLIDE_RIGHT = engine::Effect::SlideRight;
inline constexpr engine::Effect ANIM_SLIDE_DOWN = engine::Effect::SlideDown;
inline constexpr engine::Effect ANIM_SLIDE_UP = engine::Effect::SlideUp;
inline constexpr engine::Effect ANIM_FADE = engine::Effect::Fade;
inline constexpr engine::Effect ANIM_ZOOM_OUT_IN_FADE = engine::Effect::ZoomOutInFade;

}  // namespace bj
