/*
 * Drives play as a loop around two long routines, one that builds a level and one that celebrates
 * it. ResetGame clears the per-level values and starts ResetGameCo, EnterGameState switches to
 * Gaming, OnPointerUp passes taps to the dropper, and GameSuccess raises the stored level number
 * that the next ResetGame reads back. GameState, IsStageReady and the running reset together
 * decide whether a tap counts. Closing a reward scene sets flags that onUpdate polls until
 * NextLevel can run. onCreate must come first: it loads the level table and captures the poses
 * each reset restores.
 */
#include "core/play/GamePlay.h"

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/capture/TopViewCapturer.h"
#include "core/display/GameScreen.h"
#include "core/display/GuideScreen.h"
#include "core/dropper/Dropper.h"
#include "core/effects/PerfectTip.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/LevelManager.h"
#include "device/audio/AudioManager.h"
#include "device/haptics/Vibrator.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/StateAnimator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/GlobalRandom.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSeed.h"
#include "platform/content/SceneLoader.h"
#include "platform/input/PointerEvent.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/EnvironmentProbe.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

namespace {

// The success sequence's camera: turned down to the painting and moved in close, then backed
// off a little so the frame fits the screen.
constexpr float kSwingSeconds = 0.5f;
// Sideways distance of the dropper's swing; GameSuccessCo picks the sign at random.
constexpr float kSwingSide = 1.0f;
constexpr float kSwingBack = 7.0f;
// Shared by the move in, the hold that follows it and the move back, so making it 0.1 s longer
// delays the celebration by 0.3 s.
constexpr float kCameraMoveSeconds = 0.5f;
const glm::vec3 kCloseUpEuler{19.8f, 0.0f, 0.0f};
const glm::vec3 kCloseUpPosition{0.0f, 2.67f, -6.95f};
const glm::vec3 kFinalPosition{0.0f, 3.31f, -8.4f};
constexpr float kCelebrationSeconds = 2.0f;
constexpr int kFirstFrameOfVariantB = 4; // the coin reward screen's B variant from frame 4 on

} // namespace

PLAT_DEFINE_COMPONENT(GamePlay)

void GamePlay::describe(plat::ClassBuilder<GamePlay>& c) {
    // The level tables, the current LevelData row and the captured poses are not registered,
    // because onCreate and LoadLevel fill them at run time.
    c.field("GameState", &GamePlay::GameState)
        .field("IsStageReady", &GamePlay::IsStageReady)
        .field("CurrentLevel", &GamePlay::CurrentLevel)
        .field("IsNewRecord", &GamePlay::IsNewRecord)
        .field("ResetCount", &GamePlay::ResetCount)
        .field("m_succInterAds", &GamePlay::m_succInterAds)
        .field("m_progress", &GamePlay::m_progress)
        .field("m_score", &GamePlay::m_score)
        .field("m_perfect", &GamePlay::m_perfect)
        .field("Level", &GamePlay::Level)
        .field("GameCamera", &GamePlay::GameCamera)
        .field("TransitionCamera", &GamePlay::TransitionCamera)
        .field("Dropper", &GamePlay::Dropper)
        .field("TopViewCapturer", &GamePlay::TopViewCapturer)
        .field("ResultParticle", &GamePlay::ResultParticle)
        .field("ReflectionProbe", &GamePlay::ReflectionProbe)
        .field("NormalRotationAnim", &GamePlay::NormalRotationAnim)
        .field("PerfectTipPrefab", &GamePlay::PerfectTipPrefab)
        .field("EdgeFinishEffectPrefab", &GamePlay::EdgeFinishEffectPrefab)
        .field("UIBanner", &GamePlay::UIBanner)
        .field("Frame", &GamePlay::Frame)
        .field("NeedTransitionCamera", &GamePlay::NeedTransitionCamera)
        .field("CamTranXLeft", &GamePlay::CamTranXLeft)
        .field("CamTranXRight", &GamePlay::CamTranXRight)
        .method("NextLevel", &GamePlay::NextLevel)
        .method("Restart", &GamePlay::Restart)
        .method("Play", &GamePlay::Play)
        .method("EnterHallState", &GamePlay::EnterHallState)
        .method("Revive", &GamePlay::Revive)
        .method("ShowFrameScene", &GamePlay::ShowFrameScene)
        .method("CloseFrameScene", &GamePlay::CloseFrameScene)
        .method("ShowGiftScene", &GamePlay::ShowGiftScene)
        .method("CloseGiftScene", &GamePlay::CloseGiftScene);
}

// ---- start-up ------------------------------------------------------------------------------

void GamePlay::onCreate() {
    // A second controller destroys its own object and returns before it touches the user data, the
    // tables or the random seed, so the first one keeps running undisturbed.
    if (Instance) {
        m_duplicate = true;
        engine().destroy(&object());
        return;
    }
    // The object has to outlive scene loads, since Instance, the captured poses and the running
    // routines all belong to it.
    object().keepAcrossLoads();
    Instance = handle<GamePlay>();
    GameState = pipette::GameState::Hall;
    IsStageReady = false;
    plat::GlobalRandom::seed(plat::RandomSeed::fromClock(engine().time().now().millisecond));

    // The user data is initialised before anything here reads it: SoundEnable sets the volume
    // further down, and LevelNum picks the level in the first reset.
    User& user = Game::User();
    user.Init();
    Game::LevelManager();
    Game::SkinManager().Init();

    plat::Resources& resources = engine().service<plat::Resources>();
    LevelDatasA = resources.load<LevelTable_LevelDatas>(LevelTable_LevelDatas::PathA);
    LevelDatasB = resources.load<LevelTable_LevelDatas>(LevelTable_LevelDatas::PathB);

    // The poses are captured before any routine has moved the dropper or the camera. GameSuccessCo
    // leaves both somewhere else, and steps 5 and 7 of the reset put them back to these values.
    if (Dropper) m_dropperPosition = Dropper->transform().position();
    if (GameCamera) {
        m_cameraEuler = GameCamera->transform().eulerAngles();
        m_cameraPosition = GameCamera->transform().position();
    }
    engine().service<plat::AudioSystem>().setListenerVolume(user.SoundEnable.Value() ? 1.0f : 0.0f);

    plat::GraphicsDeviceType device = plat::GraphicsDevice::type();
    plat::Log::info("graphics device: " + plat::GraphicsDevice::version() + " (" +
                    plat::GraphicsDevice::typeName(device) + ")");
    // The probe stays off for the whole run on OpenGL ES 2; the reset and SetRewardSceneCovers
    // repeat the same test so that neither uses it or turns it on again.
    if (IsOpenGLES2() && ReflectionProbe) ReflectionProbe->object().setActive(false);
}

void GamePlay::onStart() {
    // The first frame object has to be made here, because the reset rebuilds it only when
    // m_needChangeFrame is set, which is not the case at start-up. It also has to exist before the
    // reset captures the picture with its frame.
    OnFrameChanged(Game::SkinManager().CurrentFrame.Value());
    UIManager* ui = UIManager::Instance.get();
    if (ui && ui->GameScreen && ui->GameScreen->Anim) ui->GameScreen->Anim->play("Enter", 0, 1.0f);
    if (ui && ui->GuideScreen) ui->GuideScreen->Hide();
    ResetGame();
    EnterGameState();
    GAWrapper::DE_Enter();
}

void GamePlay::onUpdate() { WatchSceneUnload(); }

void GamePlay::onDestroy() {
    // Only the registered controller clears the handle; a duplicate on its way out must leave the
    // surviving one reachable.
    if (!m_duplicate && Instance.get() == this) Instance.reset();
}

bool GamePlay::IsOpenGLES2() const { return plat::GraphicsDevice::type() == plat::GraphicsDeviceType::OpenGLES2; }

// ---- values shown on screen ----------------------------------------------------------------

void GamePlay::Progress(float value) {
    // The value is kept even when there is no screen to show it, so EnterGameState can hand it to
    // the game screen later.
    m_progress = value;
    if (UIManager::Instance && UIManager::Instance->GameScreen)
        if (plat::UIImage* bar = UIManager::Instance->GameScreen->ProgressBar.get()) bar->setFillAmount(value);
}

void GamePlay::Score(int value) {
    m_score = value;
    if (UIManager::Instance) UIManager::Instance->SetScore(value);
}

// ---- entry points --------------------------------------------------------------------------

void GamePlay::NextLevel() {
    // The order matters: ResetGame reads the stored level into CurrentLevel and zeroes score and
    // progress, and EnterGameState then passes exactly these to the screen and to the analytics.
    // With the camera slide the reset is still running when the state turns to Gaming, which is
    // why taps also check IsStageReady.
    ResetGame();
    EnterGameState();
}

void GamePlay::Restart() {
    ResetGame();
    EnterGameState();
}

void GamePlay::Play() {
    ResetGame();
    EnterGameState();
}

void GamePlay::EnterHallState() {
    ResetGame();
    EnterGameState();
}

void GamePlay::OnFrameChanged(int frameIdx) {
    // The index becomes part of the resource path: 3 loads "Frame/Frame3".
    auto frame = engine().service<plat::Resources>().load<plat::Template>("Frame/Frame" + std::to_string(frameIdx));
    if (!frame) return; // the current frame stays
    // The old frame goes only once the new template has loaded, so an index without a template
    // never leaves the picture bare.
    if (Frame) engine().destroy(Frame.get());
    plat::SceneObject* made = frame->instantiate(engine());
    // If instantiating fails the handle is emptied, as the object it pointed to has just been
    // destroyed.
    Frame = made ? made->handle() : plat::Handle<plat::SceneObject>();
}

void GamePlay::ClearResultParticle() {
    if (plat::ParticleEmitter* p = ResultParticle.get()) {
        p->clear();
        p->stop();
    }
}

void GamePlay::ResetGame() {
    Score(0);
    // Restarts the count that ShowPerferct passes to its tips, so the first tip of each try gets 0
    // again.
    m_perfect = 0;
    // Cleared before the routine starts, so taps are refused through both slides until step 7 sets
    // it again.
    IsStageReady = false;
    engine().time().setTimeScale(1.0f);
    // Restart and next level differ only in the stored number. Reset halfway through level 7 and
    // it is still 7; once GameSuccessCo has stored 8, the same call builds level 8.
    CurrentLevel = Game::User().LevelNum();
    Progress(0.0f);
    ClearResultParticle();
    // A reset asked for while one is still sliding the camera replaces it.
    if (m_reset.isRunning()) stopRoutine(m_reset);
    m_reset = startRoutine(ResetGameCo(), "ResetGameCo");
}

plat::Routine GamePlay::ResetGameCo() {
    plat::Transform* transition = TransitionCamera ? &TransitionCamera->transform() : nullptr;
    plat::Transform* camera = GameCamera ? &GameCamera->transform() : nullptr;

    // 1. The dropper goes away empty: an action the reset cut short is settled here.
    if (Dropper) {
        Dropper->Clear();
        Dropper->object().setActive(false);
    }
    // The x the second slide returns to. It is read from the game camera, which the slide never
    // moves, so a reset that replaces a half-finished one does not start from a half-slid
    // position.
    float tx = 0.0f;
    if (transition && camera) {
        // Taking over the game camera's pose first means the view does not jump when the
        // transition camera is switched on.
        transition->setPosition(camera->position());
        transition->setEulerAngles(camera->eulerAngles());
        tx = transition->position().x;
    }
    // 2.
    if (NeedTransitionCamera && transition) {
        // With the default limits and a camera at x = 0, the view slides from 0 to 4, the level is
        // swapped, and it comes in from -4 back to 0.
        TransitionCamera->setActive(true);
        co_await MoveCamera(CamTranXRight);
    }
    // 3.
    if (m_needChangeFrame) {
        // CloseFrameScene sets this flag. The rebuild sits between the two slides, so with sliding
        // on the frame changes while the view is at its far right.
        m_needChangeFrame = false;
        OnFrameChanged(Game::SkinManager().CurrentFrame.Value());
    }
    // 4.
    LoadLevel();
    // 5.
    if (camera) {
        // After a solved level the camera still stands at the close-up's final pose, so it is
        // turned and moved back before the new level is shown.
        camera->setEulerAngles(m_cameraEuler);
        camera->setPosition(m_cameraPosition);
        if (transition) {
            transition->setPosition(m_cameraPosition);
            transition->setEulerAngles(m_cameraEuler);
        }
    }
    // 6.
    if (NeedTransitionCamera && transition) {
        // Only x jumps to the left limit; y and z keep the captured pose set in step 5.
        glm::vec3 p = transition->position();
        transition->setPosition({CamTranXLeft, p.y, p.z});
        co_await MoveCamera(tx);
        TransitionCamera->setActive(false);
    }
    // 7.
    if (Dropper) {
        // Tweens go first: one still running from the success swing would carry the dropper off
        // again after its position is set.
        plat::killTweens(Dropper->object());
        Dropper->transform().setPosition(m_dropperPosition);
        Dropper->object().setActive(true);
    }
    // Level is null when LoadLevel found no table, no template or no Level component.
    if (Level) Level->StartNormalRotation();
    IsStageReady = true;
    // 8.
    co_await plat::NextFrame{};
    // 9.
    if (!IsOpenGLES2() && ReflectionProbe && ReflectionProbe->isActiveAndEnabled()) ReflectionProbe->renderProbe();
    if (TopViewCapturer) {
        TopViewCapturer->CaptureWithFrame();
        TopViewCapturer->Capture(false);
    }
    // 10.
    if (UIManager* ui = UIManager::Instance.get()) {
        if (GameScreen* screen = ui->GameScreen.get()) {
            screen->Show();
            screen->OnGameStart();
        }
        if (GuideScreen* guide = ui->GuideScreen.get()) guide->OnStartGame();
        // 11.
        if (LevelData.Challenge) ui->ShowChallengeScreen();
    }
}

// Frame by frame: the first frame shows the start x (d = 0), then d grows by the frame time
// until 0.3 s have passed, and that frame lands exactly on tarX.
plat::Routine GamePlay::MoveCamera(float tarX) {
    // TransitionCamera must be set; ResetGameCo checks this before each of its two calls.
    plat::Transform& t = TransitionCamera->transform();
    const float startX = t.position().x;
    const double startTime = engine().time().time();
    for (;;) {
        // The times are subtracted in double and only then narrowed, so the slide stays smooth
        // however long the game has been running.
        float d = static_cast<float>(engine().time().time() - startTime);
        glm::vec3 p = t.position();
        if (d >= CameraSlideSeconds) {
            t.setPosition({tarX, p.y, p.z});
            co_return;
        }
        // Halfway through, at d = 0.15 with a slide from 0 to 4, x is 0 + 4 * 0.5 = 2.
        t.setPosition({startX + (tarX - startX) * (d / CameraSlideSeconds), p.y, p.z});
        co_await plat::NextFrame{};
    }
}

void GamePlay::LoadLevel() {
    // The old level is destroyed before the new one is looked up, so a failed load leaves no level
    // rather than the previous one.
    if (Level) engine().destroy(&Level->object());
    // Emptied at once because the early returns below rely on it: callers read a null Level as
    // "nothing loaded".
    Level = nullptr;
    LevelDatas = LevelDatasA;
    if (!LevelDatas || LevelDatas->LevelDatas.empty()) {
        plat::Log::error("no level table to pick level " + std::to_string(CurrentLevel) + " from");
        return;
    }
    LevelData = LevelDatas->Row(CurrentLevel);
    auto levelTemplate = engine().service<plat::Resources>().load<plat::Template>("Levels/" + LevelData.Name);
    plat::SceneObject* made = levelTemplate ? levelTemplate->instantiate(engine()) : nullptr;
    pipette::Level* level = made ? made->getComponent<pipette::Level>() : nullptr;
    if (!level) {
        plat::Log::error("level " + LevelData.Name + " cannot be loaded");
        // An object without a Level component would otherwise stay in the scene with nothing
        // holding it.
        if (made) engine().destroy(made);
        return;
    }
    made->setName(levelTemplate->name());
    // Set before Setup runs, so whatever Setup calls already finds the new level through this
    // controller.
    Level = level->handle<pipette::Level>();
    Level->Setup();
}

void GamePlay::EnterGameState() {
    // Revive calls this method alone, without a reset, and so returns to Gaming with the level,
    // score and progress as they were.
    GameState = pipette::GameState::Gaming;
    if (UIManager* ui = UIManager::Instance.get()) {
        ui->ShowGameUI();
        ui->ResetGameScreen(CurrentLevel, m_progress, m_score);
    }
    engine().time().setTimeScale(1.0f);
    // Counts each entry into play, so restarts and revives add to it as well as new levels.
    Game::User().CurrentPlayCount += 1;
    ClearResultParticle();
    GAWrapper::OnProgressionStart(CurrentLevel);
}

void GamePlay::GameSuccess() {
    // A second solve report during the result is dropped; a second sequence would raise the stored
    // level number twice and skip a level.
    if (GameState == pipette::GameState::Result) return;
    Vibrator::VibratorMedium();
    // The state changes before the routine starts, so from this call on OnPointerUp refuses taps
    // while the dropper and camera are moving.
    EnterResultState();
    plat::Log::info("level " + std::to_string(CurrentLevel) + " solved");
    m_success = startRoutine(GameSuccessCo(), "GameSuccessCo");
}

plat::Routine GamePlay::GameSuccessCo() {
    // 1.
    if (UIManager* ui = UIManager::Instance.get())
        if (ui->GameScreen) ui->GameScreen->Hide();
    if (Dropper) {
        plat::Transform& t = Dropper->transform();
        // Either side is about equally likely.
        const float side = plat::GlobalRandom::value() > 0.5f ? kSwingSide : -kSwingSide;
        // The target is absolute, worked out from where the dropper stands now: from local x 0.5
        // with side -1 it ends at -0.5. The z tween does the same with 7.
        plat::tweenLocalMoveX(t, t.localPosition().x + side, kSwingSeconds)->setEase(plat::Ease::Linear);
        plat::tweenLocalMoveZ(t, t.localPosition().z + kSwingBack, kSwingSeconds)->setEase(plat::Ease::Linear);
    }
    // Waits exactly as long as the swing, so the camera starts once the dropper is out of the way.
    co_await plat::Seconds{kSwingSeconds};
    // 2.
    if (GameCamera) {
        plat::tweenLocalRotate(GameCamera->transform(), kCloseUpEuler, kCameraMoveSeconds)->setEase(plat::Ease::Linear);
        plat::tweenLocalMove(GameCamera->transform(), kCloseUpPosition, kCameraMoveSeconds)->setEase(plat::Ease::Linear);
    }
    // This wait lasts until the camera arrives, about 1.0 s in; the equal one after it holds the
    // close-up until 1.5 s.
    co_await plat::Seconds{kCameraMoveSeconds};
    // 3.
    co_await plat::Seconds{kCameraMoveSeconds};
    // 4.
    if (GameCamera)
        plat::tweenLocalMove(GameCamera->transform(), kFinalPosition, kCameraMoveSeconds)->setEase(plat::Ease::Linear);
    co_await plat::Seconds{kCameraMoveSeconds};
    // 5.
    if (ResultParticle) ResultParticle->play();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound("level_complete", 1.0f);
    co_await plat::Seconds{kCelebrationSeconds};
    // 6. Stored before anything else can happen, so leaving the app from here on keeps the advance.
    User& user = Game::User();
    // CurrentLevel is not raised along with it, so the interstitial and progression reports that
    // follow still name the level just solved.
    user.LevelNum(user.LevelNum() + 1);
    NeedTransitionCamera = true;
    ShowSuccessInterstitial();
    // 7.
    while (m_succInterAds) co_await plat::NextFrame{};
    // 8.
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowCoinReward(Game::SkinManager().CurrentFrame.Value() < kFirstFrameOfVariantB);
    // 9.
    GAWrapper::OnProgressionComplete(CurrentLevel);
    // ResetGame leaves ResetCount alone, so it adds up over the tries at one level; it is reported
    // here before being zeroed for the next.
    GAWrapper::PE_ResetClickCount(CurrentLevel, ResetCount);
    ResetCount = 0;
    plat::Log::info("Pass Level :" + std::to_string(CurrentLevel));
}

void GamePlay::ShowSuccessInterstitial() {
    Ads* ads = Ads::Instance;
    // With no ad to show the waiting flag stays false, and the sequence goes straight on to the
    // coin reward.
    if (!ads || !ads->CanPlayInterstitial()) return;
    // Set before the ad is requested, because the callback might run inside that call. Set
    // afterwards, the flag would overwrite the callback's false and the sequence would wait for
    // good.
    m_succInterAds = true;
    // The callback may come after this controller is gone (a test's world ending mid-ad).
    ads->ShowInterstitial([self = handle<GamePlay>(), level = CurrentLevel](bool isReqSucc, bool, Advertiser) {
        // Only an ad that was really served counts as played and is reported. The level number is
        // captured by value, so the report does not depend on CurrentLevel at that later moment.
        if (isReqSucc && Ads::Instance) {
            Ads::Instance->PlayedInterstitialAds();
            GAWrapper::PE_SuccessPageInterstitialOnClickNext(level);
        }
        // Cleared on success and failure alike, since GameSuccessCo waits on this flag before it
        // shows the reward.
        if (GamePlay* play = self.get()) play->m_succInterAds = false;
    });
}

// Nothing in the puzzle loses a level; a fail only draws the player's eye to the reset button.
void GamePlay::GameFail() {
    // A fail that arrives after the level is solved is ignored. Otherwise the state stays Gaming,
    // so the player can carry on without a reset.
    if (GameState == pipette::GameState::Result) return;
    Vibrator::Vibrate();
    UIManager* ui = UIManager::Instance.get();
    if (ui && ui->GameScreen) ui->GameScreen->OnGameFinished();
    startRoutine(FailNotify(), "FailNotify");
}

plat::Routine GamePlay::FailNotify() {
    co_await plat::NextFrame{};
    // The manager is looked up again because a frame has passed since GameFail checked it.
    UIManager* ui = UIManager::Instance.get();
    if (ui && ui->GameScreen) ui->GameScreen->PlayResetNotify();
    GAWrapper::OnProgressionFailScore(CurrentLevel);
}

void GamePlay::EnterResultState() {
    // GameSuccess has its own guard, but this method is public, and a second call would clear
    // IsNewRecord and find no new best to set it again.
    if (GameState == pipette::GameState::Result) return;
    GameState = pipette::GameState::Result;
    IsNewRecord = false;
    User& user = Game::User();
    // Only a higher score is a record: 10 against a best of 10 leaves the flag false.
    if (m_score > user.BestScore.Value()) {
        user.BestScore.Value(m_score);
        IsNewRecord = true;
    }
    if (UIManager* ui = UIManager::Instance.get()) {
        if (GameScreen* screen = ui->GameScreen.get()) screen->OnGameFinished();
        if (GuideScreen* guide = ui->GuideScreen.get()) guide->OnGameFinish();
        ui->ShowResultUI();
    }
}

// ---- additive reward scenes ---------------------------------------------------------------

void GamePlay::SetRewardSceneCovers(bool shown) {
    // Here shown refers to the main scene's probe and coin display: false while a reward scene
    // lies on top, true once it is gone.
    if (ReflectionProbe) ReflectionProbe->object().setActive(shown && !IsOpenGLES2());
    if (UIManager* ui = UIManager::Instance.get())
        if (ui->CoinUi) ui->CoinUi->object().setActive(shown);
}

void GamePlay::ShowAdditiveScene(const char* name) {
    engine().service<plat::SceneLoader>().loadSceneAsync(name, true);
    // The load runs in the background, but the probe and coin display are hidden at once.
    SetRewardSceneCovers(false);
}

void GamePlay::ShowFrameScene() { ShowAdditiveScene(FrameSceneName); }

void GamePlay::ShowGiftScene() { ShowAdditiveScene(GiftSceneName); }

void GamePlay::CloseFrameScene() {
    m_unLoadOp = engine().service<plat::SceneLoader>().unloadSceneAsync(FrameSceneName);
    // Clearing this restarts the two-frame hand-over in WatchSceneUnload.
    m_needDoCallback = false;
    m_isUnloadGiftScene = false;
    m_isUnloadFrameScene = true;
    m_needChangeFrame = true;
}

// Works like CloseFrameScene but leaves m_needChangeFrame alone, so a frame change still waiting
// for its reset is not lost.
void GamePlay::CloseGiftScene() {
    m_unLoadOp = engine().service<plat::SceneLoader>().unloadSceneAsync(GiftSceneName);
    m_isUnloadGiftScene = true;
    m_isUnloadFrameScene = false;
    m_needDoCallback = false;
}

// The frame after the unload reports done only marks it; the one after that hands over, so the
// closed scene's last objects are gone before the next level is built.
void GamePlay::WatchSceneUnload() {
    // The usual case on each update: no scene is being closed.
    if (!m_unLoadOp && !m_isUnloadFrameScene && !m_isUnloadGiftScene) return;
    // A scene that was never loaded has nothing to wait for.
    if (m_unLoadOp && !m_unLoadOp->isDone) return;
    // If the unload is seen as done in update N, this branch sets the flag and leaves, and update
    // N+1 gets past it.
    if (!m_needDoCallback) {
        m_needDoCallback = true;
        return;
    }
    SetRewardSceneCovers(true);
    const bool next = m_isUnloadGiftScene || m_isUnloadFrameScene;
    // Everything is cleared before NextLevel, with the answer kept in next; a flag left standing
    // would make the following updates hand over and reset the level again.
    m_isUnloadGiftScene = m_isUnloadFrameScene = m_needDoCallback = false;
    m_unLoadOp.reset();
    if (next) NextLevel();
}

// ---- taps ------------------------------------------------------------------------------------

void GamePlay::OnPointerDown(const plat::PointerEventData&) {
    if (!IsStageReady) return;
    // A press only matters in the Hall state, where it starts play; during a level the release
    // does the work.
    if (GameState == pipette::GameState::Hall) {
        ResetGame();
        EnterGameState();
    }
}

// The goal capture one frame after the stage is ready puts every region back into its start
// state, so a tap is only taken once the whole reset routine has ended.
void GamePlay::OnPointerUp(const plat::PointerEventData& e) {
    if (GameState != pipette::GameState::Gaming || !IsStageReady || IsResetting()) return;
    // A dropper still busy with an action takes no new tap; the tap is dropped, not queued.
    if (!Dropper || Dropper->IsDoing || !GameCamera) return;
    plat::Ray ray = GameCamera->screenPointToRay(e.position);
    auto hit = engine().service<plat::Physics>().rayCast(ray.origin, ray.direction);
    if (!hit) return;
    glm::vec3 p = Dropper->transform().position();
    // The dropper moves to the hit point before the target is examined, so a tap on something
    // other than a paint region still moves it. Its height is kept.
    Dropper->transform().setPosition({hit->point.x, p.y, hit->point.z});
    PaintFloor* floor = hit->object ? hit->object->getComponent<PaintFloor>() : nullptr;
    if (!floor) return;
    // Four cases: a filled region with a full dropper fails, a filled region with room left goes
    // to In, an empty region with paint in the dropper goes to Out, and an empty region with an
    // empty dropper leaves just the move.
    if (!floor->IsEmpty) {
        if (Dropper->IsFull())
            Dropper->OnFail();
        else
            Dropper->In(floor);
    } else if (!Dropper->IsEmpty()) {
        Dropper->Out(floor);
    }
}

void GamePlay::ShowPerferct(const glm::vec3& worldPos) {
    UIManager* ui = UIManager::Instance.get();
    plat::UIRect* popup = ui ? ui->Popup.get() : nullptr;
    if (!PerfectTipPrefab || !popup || !GameCamera) return;
    plat::SceneObject* tipObject = PerfectTipPrefab->instantiate(engine(), &popup->transform());
    if (!tipObject) return;
    glm::vec2 size = popup->rectSize();
    glm::vec3 s = GameCamera->worldToScreenPoint(worldPos);
    glm::vec2 screen(engine().service<plat::RenderSystem>().screenSize());
    // Scales screen pixels to the popup's size and shifts the origin to its centre. With a 1080 x
    // 1920 popup on a 540 x 960 screen, pixel (270, 240) becomes (540 - 540, 480 - 960) = (0,
    // -480).
    glm::vec2 pos(size.x * s.x / screen.x - size.x / 2.0f, size.y * s.y / screen.y - size.y / 2.0f);
    // A random shift of up to 20 units on each axis keeps tips at the same spot from covering each
    // other exactly.
    pos += glm::vec2(plat::GlobalRandom::range(-PerfectTipJitter, PerfectTipJitter),
                     plat::GlobalRandom::range(-PerfectTipJitter, PerfectTipJitter));
    if (plat::UIRect* rect = tipObject->getComponent<plat::UIRect>()) rect->setAnchoredPosition(pos);
    // The tip gets the count before it is raised: 0 for the first since the reset, then 1, 2 and
    // so on. The early returns above leave the count unchanged.
    if (PerfectTip* tip = tipObject->getComponent<PerfectTip>()) tip->Setup(m_perfect);
    ++m_perfect;
}

} // namespace pipette
