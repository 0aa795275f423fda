/*
 * Draws paint from a floor region into the dropper and drops it back out, last colour in, first
 * out. In and Out change the colour stack and the region's state at once, then start a routine
 * that plays the action in timed phases: approach, transfer, return. Routines and tweens work on
 * the same blobs and region, so IsDoing marks an action in progress, and Clear stops both before
 * it restores the rest pose. At the end of a drop, a match leads to the effects, the progress
 * update and the success check.
 */
#include "core/dropper/Dropper.h"

#include "core/display/GuideScreen.h"
#include "core/effects/BorderColorSetter.h"
#include "core/effects/EdgeFinishEffect.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "device/audio/AudioManager.h"
#include "device/haptics/Vibrator.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(Dropper)

namespace {

// A curve left empty in the scene would hold every tween at its start; such tweens run linear.
void easeBy(const plat::TweenPtr& tween, const plat::Curve& curve) {
    if (curve.empty())
        tween->setEase(plat::Ease::Linear);
    else
        tween->setEase(curve);
}

void playSound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(name, 1.0f);
}

void tellGuide() {
    if (UIManager::Instance)
        if (GuideScreen* guide = UIManager::Instance->GuideScreen.get()) guide->Next();
}

pipette::Level* currentLevel() { return GamePlay::Instance ? GamePlay::Instance->Level.get() : nullptr; }

} // namespace

void Dropper::describe(plat::ClassBuilder<Dropper>& c) {
    c.field("Contents", &Dropper::Contents)
        .field("rubberSkinnedMeshRenderer", &Dropper::rubberSkinnedMeshRenderer)
        .field("pippetAnchor", &Dropper::pippetAnchor)
        .field("upDownSpeed", &Dropper::upDownSpeed)
        .field("inSpeed", &Dropper::inSpeed)
        .field("outSpeed", &Dropper::outSpeed)
        .field("DropOffset", &Dropper::DropOffset)
        .field("InContentEase", &Dropper::InContentEase)
        .field("InFillEase", &Dropper::InFillEase)
        .field("InRubberEase", &Dropper::InRubberEase)
        .field("OutContentEase", &Dropper::OutContentEase)
        .field("OutFillEase", &Dropper::OutFillEase)
        .field("OutRubberEase", &Dropper::OutRubberEase)
        .field("dropIndicator", &Dropper::dropIndicator)
        .field("dropFailIndicator", &Dropper::dropFailIndicator)
        .field("dropFailIndicatorPrefab", &Dropper::dropFailIndicatorPrefab)
        .field("Colors", &Dropper::Colors)
        .field("IsDoing", &Dropper::IsDoing);
}

// The rest pose is read at creation: the play controller's first reset may empty the dropper
// before this component's first frame.
void Dropper::onCreate() {
    ContentPosArray.clear();
    // A missing blob still takes an entry, so a position's index stays equal to its blob's slot.
    for (const auto& blob : Contents) ContentPosArray.push_back(blob ? blob->transform().localPosition() : glm::vec3(0.0f));
    if (pippetAnchor) m_anchorRestX = pippetAnchor->transform().localPosition().x;
}

void Dropper::onStart() {
    // Each blob shows its own colour, so each needs its own material.
    for (const auto& blob : Contents)
        if (blob) blob->ownMaterial();
    Colors.clear();
    CurrentList.clear();
    if (dropIndicator) dropIndicator->setActive(true);
    if (dropFailIndicator) dropFailIndicator->setActive(false);
    // Weight 100 is the empty shape: InCo takes a blob to 0 as it fills, and OutCo takes it back
    // to 100.
    for (const auto& blob : Contents)
        if (blob) blob->setBlendShapeWeight(0, 100.0f);
}

plat::FloatTweenPtr Dropper::DoBlendShapeWeight(plat::SkinnedMeshDrawer& smr, int idx, float targetWeight,
                                                float dura) {
    // smr is passed once more at the end as the tween's owner; KillActionTweens names the same
    // drawer to end the tween early.
    plat::SkinnedMeshDrawer* s = &smr;
    return plat::tweenFloat([s, idx] { return s->getBlendShapeWeight(idx); },
                            [s, idx](float w) { s->setBlendShapeWeight(idx, w); }, targetWeight, dura, smr);
}

void Dropper::In(PaintFloor* floor) {
    // The number of colours held is also the slot of the next free blob: with two held, the new
    // one goes to Contents[2]. When no slot is left, nothing but the log changes.
    size_t n = Colors.size();
    if (!floor || n >= Contents.size() || !Contents[n]) {
        plat::Log::error("the dropper has no blob for a colour in slot " + std::to_string(n));
        return;
    }
    IsDoing = true;
    m_floor = floor->handle<PaintFloor>();
    Contents[n]->ownMaterial()->setColor(floor->Color);
    // The colour is pushed before the routine starts, because InCo finds its blob at Colors.size()
    // - 1.
    Colors.push_back(floor->Color);
    floor->IsEmpty = true;
    startRoutine(InCo(), "InCo");
}

void Dropper::Out(PaintFloor* floor) {
    if (!floor || Colors.empty()) return;
    m_floor = floor->handle<PaintFloor>();
    IsDoing = true;
    // The colour must be read before it is popped. The region gets it here, while its fill grows
    // later, in OutCo.
    floor->SetColor(Colors.back());
    Colors.pop_back();
    floor->IsEmpty = false;
    startRoutine(OutCo(), "OutCo");
}

plat::Routine Dropper::InCo() {
    // Speeds are turned into seconds: an upDownSpeed of 4 gives a phase of 0.25 s.
    const float t1 = 1.0f / upDownSpeed;
    const float d = 1.0f / inSpeed;
    plat::SkinnedMeshDrawer* rubber = rubberSkinnedMeshRenderer.get();
    plat::Handle<plat::SkinnedMeshDrawer> b = Contents[Colors.size() - 1];
    // CurrentList runs from the newest blob to the oldest and matches ContentPosArray by index.
    // With slots 0 and 1 held, a third colour gives the order 2, 1, 0, and blob 0 moves on to
    // position 2.
    CurrentList.insert(CurrentList.begin(), b);
    b->transform().setLocalPosition(ContentPosArray[0]);
    float pax = 0.0f;
    if (pippetAnchor) {
        pax = pippetAnchor->transform().localPosition().x;
        plat::tweenLocalMoveX(pippetAnchor->transform(), 0.0f, t1);
    }
    if (rubber) rubber->setBlendShapeWeight(0, 100.0f);
    co_await plat::Seconds{t1};

    easeBy(DoBlendShapeWeight(*b, 0, 0.0f, d), InContentEase);
    for (size_t i = 1; i < CurrentList.size() && i < ContentPosArray.size(); ++i)
        if (CurrentList[i]) easeBy(plat::tweenLocalMove(CurrentList[i]->transform(), ContentPosArray[i], d), InContentEase);
    // The region is looked up again after the wait, since the handle may have become empty
    // meanwhile.
    if (PaintFloor* floor = m_floor.get()) {
        floor->SetCenter(transform().position() + DropOffset);
        easeBy(floor->DoFillAmount(0.0f, d), InFillEase);
    }
    if (rubber) easeBy(DoBlendShapeWeight(*rubber, 0, 0.0f, d), InRubberEase);
    playSound("pop_in");
    VibratorDraw(d);
    co_await plat::Seconds{d};

    // The region takes the empty colour only after the fill's time has run out, so it keeps its
    // old colour while it drains. Progress is updated after that.
    if (PaintFloor* floor = m_floor.get()) floor->SetColor(PaintFloor::EmptyColor);
    if (pipette::Level* level = currentLevel()) level->UpdateProgress();
    if (pippetAnchor) plat::tweenLocalMoveX(pippetAnchor->transform(), pax, t1);
    co_await plat::Seconds{t1};

    IsDoing = false;
    tellGuide();
    co_await plat::NextFrame{};
}

plat::Routine Dropper::OutCo() {
    const float t1 = 1.0f / upDownSpeed;
    const float d = 1.0f / outSpeed;
    plat::SkinnedMeshDrawer* rubber = rubberSkinnedMeshRenderer.get();
    // The front blob is the newest, the one whose colour Out has just popped. It leaves the list
    // first, so the loop below starts at 0 and moves the remaining blobs back by one position.
    plat::Handle<plat::SkinnedMeshDrawer> b = CurrentList.front();
    CurrentList.erase(CurrentList.begin());
    float pax = 0.0f;
    if (pippetAnchor) {
        pax = pippetAnchor->transform().localPosition().x;
        plat::tweenLocalMoveX(pippetAnchor->transform(), 0.0f, t1);
    }
    co_await plat::Seconds{t1};

    if (b) easeBy(DoBlendShapeWeight(*b, 0, 100.0f, d), OutContentEase);
    for (size_t i = 0; i < CurrentList.size() && i < ContentPosArray.size(); ++i)
        if (CurrentList[i]) easeBy(plat::tweenLocalMove(CurrentList[i]->transform(), ContentPosArray[i], d), OutContentEase);
    if (PaintFloor* floor = m_floor.get()) {
        floor->SetCenter(transform().position() + DropOffset);
        easeBy(floor->DoFillAmount(1.0f, d), OutFillEase);
    }
    if (rubber) easeBy(DoBlendShapeWeight(*rubber, 0, 100.0f, d), OutRubberEase);
    playSound("pop_out");
    VibratorDraw(d);
    co_await plat::Seconds{d};

    if (pippetAnchor) plat::tweenLocalMoveX(pippetAnchor->transform(), pax, t1)->setEase(plat::Ease::Linear);
    // The transfer took the rubber to 100; it returns to its rest weight of 0 while the anchor
    // moves back.
    if (rubber) DoBlendShapeWeight(*rubber, 0, 0.0f, t1)->setEase(plat::Ease::Linear);
    PaintFloor* floor = m_floor.get();
    if (floor && floor->IsMatch) {
        GamePlay* play = GamePlay::Instance.get();
        if (BorderColorSetter* border = floor->object().getComponent<BorderColorSetter>())
            for (const auto& mr : border->meshRenderers) {
                if (!mr || !play || !play->EdgeFinishEffectPrefab) continue;
                plat::SceneObject* fx = play->EdgeFinishEffectPrefab->instantiate(engine());
                if (EdgeFinishEffect* effect = fx ? fx->getComponent<EdgeFinishEffect>() : nullptr)
                    effect->SetMesh(mr.get());
            }
        playSound("ink_goal");
        if (pipette::Level* level = currentLevel()) level->UpdateProgress();
        if (play) play->ShowPerferct(transform().position());
    }
    co_await plat::Seconds{t1};

    IsDoing = false;
    tellGuide();
    // Another wait has passed, so the region is read again. The success check comes after IsDoing
    // is cleared, so whatever it starts finds the dropper idle.
    floor = m_floor.get();
    if (floor && floor->IsMatch)
        if (pipette::Level* level = currentLevel()) level->CheckSucc();
    co_await plat::NextFrame{};
}

void Dropper::OnFail() {
    if (dropFailIndicatorPrefab)
        if (plat::SceneObject* indicator = dropFailIndicatorPrefab->instantiate(engine()))
            indicator->transform().setPosition(transform().position());
    Vibrator::VibratorMedium();
}

void Dropper::VibratorDraw(float dura) {
    // A transfer that starts while an earlier buzz is still running replaces it, so two pulse
    // trains do not overlap.
    if (m_vibrator.isRunning()) stopRoutine(m_vibrator);
    m_vibrator = startRoutine(VibratorDrawCo(dura), "VibratorDrawCo");
}

plat::Routine Dropper::VibratorDrawCo(float dura) {
    const double start = engine().time().time();
    // A start value in the past lets the first pass pulse at once: at time 0 the gap is already
    // 100 s.
    double lastPulse = -100.0;
    while (engine().time().time() - start < dura) {
        double now = engine().time().time();
        if (now - lastPulse > BuzzSpacing) {
            Vibrator::VibratorDraw();
            lastPulse = now;
        }
        co_await plat::NextFrame{};
    }
    co_await plat::NextFrame{};
}

// Tweens are ended by owner, so a blob is named twice, as drawer and as object: its weight tween
// is started on the drawer, its moves through the transform.
void Dropper::KillActionTweens() {
    plat::killTweens(object());
    if (pippetAnchor) plat::killTweens(*pippetAnchor);
    if (rubberSkinnedMeshRenderer) plat::killTweens(*rubberSkinnedMeshRenderer);
    for (const auto& blob : Contents)
        if (blob) {
            plat::killTweens(*blob);
            plat::killTweens(blob->object());
        }
}

// The order matters: the routines stop first so they cannot start more tweens, then the tweens end
// so they cannot write over the values set below. After this the dropper is empty and idle.
void Dropper::Clear() {
    stopRoutine("InCo");
    stopRoutine("OutCo");
    if (m_vibrator.isRunning()) stopRoutine(m_vibrator);
    KillActionTweens();
    Colors.clear();
    CurrentList.clear();
    for (size_t i = 0; i < Contents.size(); ++i) {
        if (!Contents[i]) continue;
        Contents[i]->setBlendShapeWeight(0, 100.0f);
        if (i < ContentPosArray.size()) Contents[i]->transform().setLocalPosition(ContentPosArray[i]);
    }
    if (rubberSkinnedMeshRenderer) rubberSkinnedMeshRenderer->setBlendShapeWeight(0, 0.0f);
    if (pippetAnchor) {
        // Only x is put back, since the routines move the anchor along x alone.
        glm::vec3 p = pippetAnchor->transform().localPosition();
        pippetAnchor->transform().setLocalPosition({m_anchorRestX, p.y, p.z});
    }
    m_floor.reset();
    IsDoing = false;
}

} // namespace pipette
