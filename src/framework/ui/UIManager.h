#pragma once
#include "platform/content/Template.h"
#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"

namespace plat {
class SceneObject;
class UIRect;
} // namespace plat

namespace pipette {

class CoinUI;
class GameScreen;
class GuideScreen;
class MainScreen;
class TouchPad;

// The one component that knows the user interface: the permanent screens of the scene, the two
// layers pop-ups go into and the templates pop-ups are made from. The play controller and the
// screens switch views and open pop-ups through it.
//
// Views switch the permanent screens' objects on and off; pop-ups are copies of their template
// made as the last child of a layer. Everything under Popup goes at the next view switch;
// the settings screen under Top stays until it closes itself.
class UIManager : public plat::Component {
    PLAT_COMPONENT(UIManager, plat::Component)
public:
    using Prefab = plat::Asset<plat::Template>;

    static inline plat::Handle<UIManager> Instance;

    plat::Handle<::pipette::CoinUI> CoinUi;
    plat::Handle<plat::UIRect> Top;   // the settings screen, above everything else
    plat::Handle<plat::UIRect> Popup; // pop-up screens and the perfect tips
    plat::Handle<plat::UIRect> ScoreTipRoot;
    plat::Handle<::pipette::MainScreen> MainScreen;
    plat::Handle<::pipette::GameScreen> GameScreen;
    plat::Handle<::pipette::GuideScreen> GuideScreen;
    plat::Handle<::pipette::TouchPad> TouchPad;
    Prefab SuccScreenPrefab;
    Prefab PausedScreenPrefab;
    Prefab SkinRewardPrefab;
    Prefab SettingScreenPrefab;
    Prefab ChallengeScreenPrefab;
    Prefab ScoreTipPrefab;
    Prefab CoinRewardAPrefab;
    Prefab CoinRewardBPrefab;
    Prefab CoinBiddingPrefab;
    Prefab UIRatePrefab;
    Prefab ShopScreenPrefab;

    static void describe(plat::ClassBuilder<UIManager>& c);

    void SetScore(int score);
    void SetProgresss(float p);
    void ResetGameScreen(int levelNum, float progress, int score);

    void ShowHallUI();
    void ShowGameUI();
    void ShowResultUI();
    void ShowReviveUI() {}
    void ShowFailUI();

    void ShowSuccScreen();
    void ShowPausedScreen();
    // The skin reward screen's component ("SkinReward"); several may be open at once.
    plat::Component* ShowSkinReward();
    void ShowSettingScreen();
    void ShowChallengeScreen();
    void ShowCoinReward(bool a);
    void ShowCoinBidding();
    void ShowUIRate();
    // The skin shop over the game, at most one at a time; it closes itself.
    void ShowShopScreen();

    void onCreate() override;
    void onDestroy() override;

private:
    // A copy of the template as the last child of the layer; null (with an error line) when the
    // scene left the template or the layer unset.
    plat::SceneObject* Create(const Prefab& prefab, const plat::Handle<plat::UIRect>& layer, const char* what);
    void ClearPopups();
    static void SetShown(plat::Component* screen, bool shown);
};

} // namespace pipette
