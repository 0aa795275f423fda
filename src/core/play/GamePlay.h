#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "core/level/LevelData.h"
#include "core/level/LevelTable_LevelDatas.h"
#include "core/play/GameState.h"
#include "platform/content/Template.h"
#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class AnimController;
class Camera;
class EnvironmentProbe;
class ParticleEmitter;
struct SceneOperation;
struct PointerEventData;
} // namespace plat

namespace pipette {

class Dropper;
class Level;
class TopViewCapturer;

// The play controller: one for the whole run. It loads the level of the stored level number,
// hands each released tap to the dropper, tears a level down and brings the next one in (with a
// sideways camera slide after the first solved level) and keeps the picture frame.
//
// Reset routine (ResetGameCo), frame by frame; without the slide steps 1-7 run inside ResetGame:
//   F     1 dropper hidden (and emptied); transition camera on the game camera's pose
//         2 slide: transition camera to x = CamTranXRight over 0.3 s      (F .. F+18)
//         3 frame object rebuilt if the frame scene changed it
//         4 old level destroyed, new level instantiated
//         5 cameras back to their captured poses
//         6 slide: transition camera from x = CamTranXLeft back over 0.3 s (.. F+37)
//         7 dropper back and shown, normal rotation started, stage ready: taps count from here
//   +1    9 probe rendered, goal picture captured (with and without the frame)
//        10 game screen shown and told the level started, tutorial looked up
//        11 challenge screen for a challenge row
//
// Success sequence (GameSuccessCo), on game time from the solving drop, every tween linear:
//   0.0 s  game screen out; the dropper swings 1 to a random side and 7 back        (0.5 s)
//   0.5 s  camera turns to (19.8, 0, 0) and moves in to (0, 2.67, -6.95)          (0.5 s)
//   1.5 s  camera backs off to (0, 3.31, -8.4)                                     (0.5 s)
//   2.0 s  success particles and "level_complete"
//   4.0 s  next level number stored; every later level slides in; an interstitial
//          when one is due, waited for frame by frame
//   then   the coin reward screen (A for the first four frames, B after), progression
//          reported with the resets used, reset count back to 0
class GamePlay : public plat::Component {
    PLAT_COMPONENT(GamePlay, plat::Component)
public:
    static inline plat::Handle<GamePlay> Instance;
    static inline bool DEBUG = false;
    static constexpr float CameraSlideSeconds = 0.3f;
    static constexpr float PerfectTipJitter = 20.0f;

    // Game state.
    pipette::GameState GameState = pipette::GameState::Hall;
    bool IsStageReady = false;
    int CurrentLevel = 1;
    bool IsNewRecord = false;
    int ResetCount = 0;

    // Level data.
    std::shared_ptr<LevelTable_LevelDatas> LevelDatasA;
    std::shared_ptr<LevelTable_LevelDatas> LevelDatasB;
    std::shared_ptr<LevelTable_LevelDatas> LevelDatas;
    pipette::LevelData LevelData;
    plat::Handle<pipette::Level> Level;

    // Scene references.
    plat::Handle<plat::Camera> GameCamera;
    plat::Handle<plat::SceneObject> TransitionCamera;
    plat::Handle<pipette::Dropper> Dropper;
    plat::Handle<pipette::TopViewCapturer> TopViewCapturer;
    plat::Handle<plat::ParticleEmitter> ResultParticle;
    plat::Handle<plat::EnvironmentProbe> ReflectionProbe;
    plat::Asset<plat::AnimController> NormalRotationAnim;
    plat::Asset<plat::Template> PerfectTipPrefab;
    plat::Asset<plat::Template> EdgeFinishEffectPrefab;
    plat::Handle<plat::SceneObject> UIBanner;

    plat::Handle<plat::SceneObject> Frame;

    bool NeedTransitionCamera = false;
    float CamTranXLeft = -4.0f;
    float CamTranXRight = 4.0f;

    static void describe(plat::ClassBuilder<GamePlay>& c);

    bool IsGameState() const { return GameState == pipette::GameState::Gaming; }
    bool IsPlaying() const { return GameState == pipette::GameState::Hall || GameState == pipette::GameState::Gaming; }
    float Progress() const { return m_progress; }
    void Progress(float value); // also fills the game screen's bar at once
    int Score() const { return m_score; }
    void Score(int value); // also shown through the screen manager

    // Entry points of the screens.
    void NextLevel();
    void Restart();
    void Play();
    void EnterHallState();
    void Revive() { EnterGameState(); }
    void ResetGame();
    void EnterGameState();
    void GameSuccess();
    void EnterResultState();
    void GameFail();
    void OnFrameChanged(int frameIdx);
    // The reward scenes load on top of the main scene; closing one brings the next level in
    // once its objects are gone.
    void ShowFrameScene();
    void CloseFrameScene();
    void ShowGiftScene();
    void CloseGiftScene();
    void ShowPerferct(const glm::vec3& worldPos);
    void LoadLevel();
    void OnOpenSettingScreen() {}
    void OnCloseSettingScreen() {}

    // The touch surface forwards the pointer here.
    void OnPointerDown(const plat::PointerEventData& e);
    void OnPointerUp(const plat::PointerEventData& e);
    void OnDrag(const plat::PointerEventData&) {}

    bool IsResetting() const { return m_reset.isRunning(); }
    bool IsSuccessRunning() const { return m_success.isRunning(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    static constexpr const char* FrameSceneName = "Frame";
    static constexpr const char* GiftSceneName = "GifBox";

private:
    void ShowAdditiveScene(const char* name);
    void WatchSceneUnload();
    void SetRewardSceneCovers(bool shown);
    plat::Routine ResetGameCo();
    plat::Routine GameSuccessCo();
    void ShowSuccessInterstitial();
    plat::Routine MoveCamera(float tarX);
    plat::Routine FailNotify();
    void ClearResultParticle();
    bool IsOpenGLES2() const;

    float m_progress = 0.0f;
    int m_score = 0;
    int m_perfect = 0;
    bool m_needChangeFrame = false; // set when the frame scene closes; the next reset rebuilds the frame
    std::shared_ptr<plat::SceneOperation> m_unLoadOp;
    bool m_isUnloadGiftScene = false;
    bool m_isUnloadFrameScene = false;
    bool m_needDoCallback = false;
    bool m_succInterAds = false; // the success sequence's interstitial has not reported back yet
    bool m_duplicate = false;
    glm::vec3 m_dropperPosition{0.0f};
    glm::vec3 m_cameraEuler{0.0f};
    glm::vec3 m_cameraPosition{0.0f};
    plat::RoutineHandle m_reset;
    plat::RoutineHandle m_success;
};

} // namespace pipette
