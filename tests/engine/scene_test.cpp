/*
 * Runs the engine frame by frame and checks how objects, components, scenes, poses, physics
 * queries, sequences and tweens behave together. Many of the tests share one list of strings, to
 * which lifecycle methods and callbacks append as they run. Such a test lets some frames pass,
 * takes the list and compares it whole, so a missing, extra or misplaced call fails it. Taking the
 * list empties it, and a take whose result is dropped discards the calls made by the setup.
 * Components hold plain pointers to the list, so the engine has to be restarted before the list is
 * destroyed.
 */
#include <functional>

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/runtime/application.h"
#include "engine/scene/roster.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "support/running_engine.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using Calls = std::vector<std::string>;

// Writes lifecycle calls with the object's name, but pause and focus calls without it, so several
// probes give equal entries for those.
struct Probe : Component {
    explicit Probe(Calls* calls) : calls(calls) {}
    void OnCreate() override { calls->push_back(Name() + " create"); }
    void OnEnable() override { calls->push_back(Name() + " enable"); }
    void OnStart() override { calls->push_back(Name() + " start"); }
    void OnDisable() override { calls->push_back(Name() + " disable"); }
    void OnDestroy() override { calls->push_back(Name() + " destroy"); }
    void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }

    // Not owned. It must outlive the component, which may still write to it while the engine shuts
    // down.
    Calls* calls;
};

// Records the two calls of each frame. The update is written down before the hook runs, so
// whatever the hook sets off appears after it in the list.
struct Beat : Component {
    explicit Beat(Calls* calls) : calls(calls) {}
    void Update() override {
        calls->push_back(Name() + " update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { calls->push_back(Name() + " late"); }

    Calls* calls;
    // May be empty, which the update checks first, since calling an empty std::function throws.
    std::function<void()> onUpdate;
};

// Joins as it is created and has no code for leaving, so its removal from the roster is up to the
// engine.
struct Member : Component {
    void OnCreate() override { Roster<Member>::Join(this); }
};

// Has the two kinds of member that a clone treats differently: references are carried over, while
// the event starts without listeners.
struct Linked : Component {
    std::vector<Ref<SceneObject>> links;
    Event<> changed;
};

// When given a shared token, keeps one use of it for as long as the component is not freed, so the
// token's use count tells how many are left.
struct Holder : Component {
    std::shared_ptr<int> held;
};

/// Writes down its object's name as it is freed.
struct Freed : Component {
    // The destructor reads the name through its object, so the object must still exist while its
    // components are being destroyed.
    explicit Freed(Calls* freed) : freed(freed) {}
    ~Freed() override { freed->push_back(Object()->name); }
    Calls* freed;
};

class Scene : public Testing::RunningEngine {
protected:
    // The destructor's body runs before the members go, so components that point at the list are
    // gone while it still exists.
    ~Scene() override { RestartEngine(); }
    Calls Take() { return std::exchange(calls, {}); }

    Calls calls;
    SceneObject* object = SceneObject::Create("a");
    // A reference rather than a pointer, so a test can ask whether the component has survived a
    // change of scene.
    Ref<Component> owner = object->AddComponent<Linked>();
};

TEST_F(Scene, ComponentsWakeTogetherAndDieAtTheEndOfTheFrame) {
    // The callback builds the whole tree before anything is enabled: both creates come first, then
    // both enables, parent before child.
    const Ref<SceneObject> root = Templates::Instantiate("x", nullptr, [&](SceneObject* x) {
        x->AddComponent<Probe>(&calls);
        SceneObject::Create("y", x)->AddComponent<Probe>(&calls);
    });
    EXPECT_THAT(Take(), ElementsAre("x create", "y create", "x enable", "y enable"));
    root->Find("y")->SetActive(false);
    // Destroying waits for the end of the frame. Until then the reference holds, and x even gets
    // its start in that frame before it is disabled and destroyed. The child y was switched off
    // before its first frame, so it has no start and no second disable.
    root->Destroy();
    EXPECT_TRUE(root);
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("y disable", "x start", "x disable", "x destroy", "y destroy"));
    EXPECT_FALSE(root);
}

TEST_F(Scene, ABigTreeIsGoneAtOnceButFreedOverSeveralFramesAndWhollyAtTheEnd) {
    const auto token = std::make_shared<int>();
    constexpr int kBranches = 100;
    constexpr int kLeaves = 1000;
    const Ref<SceneObject> tree = SceneObject::Create("tree");
    for (int branch = 0; branch < kBranches; ++branch) {
        SceneObject* parent = SceneObject::Create("branch", tree.Get());
        for (int leaf = 0; leaf < kLeaves; ++leaf)
            SceneObject::Create("leaf", parent)->AddComponent<Holder>()->held = token;
    }
    // One use is the test's own; each of the others belongs to a component that is not freed yet.
    const auto held = [&] { return token.use_count() - 1; };
    tree->Destroy();
    RunFrames(1);
    EXPECT_FALSE(tree);
    EXPECT_EQ(World::Get().FindActive("tree/branch/leaf"), nullptr);
    // The tree can no longer be found, yet of its 100 * 1000 components some are freed and some
    // are not: the work is spread over frames.
    const long afterOneFrame = held();
    EXPECT_GT(afterOneFrame, 0);
    EXPECT_LT(afterOneFrame, kBranches * kLeaves);
    ASSERT_TRUE(RunUntil([&] { return World::Get().Unfreed() == 0; }));
    EXPECT_EQ(held(), 0);

    // Shutting down frees the rest at once.
    const Ref<SceneObject> second = SceneObject::Create("second");
    for (int leaf = 0; leaf < kBranches * kLeaves; ++leaf)
        SceneObject::Create("leaf", second.Get())->AddComponent<Holder>()->held = token;
    second->Destroy();
    RunFrames(1);
    // Shows that something is still waiting to be freed; otherwise the restart below would prove
    // nothing.
    EXPECT_GT(held(), 0);
    RestartEngine();
    EXPECT_EQ(held(), 0);
}

TEST_F(Scene, ADestroyedTreeIsFreedChildrenFirstInOneFrameOrOverSeveral) {
    // A child's component may reach up to its object's parent as it goes, as when the parent's destructor freed it.
    for (const int bulk : {0, 20000}) {
        Calls freed;
        SceneObject* root = SceneObject::Create("root");
        SceneObject* filler = SceneObject::Create("filler", root);
        // The leaves only add bulk. Their components write nothing down, so the same list is
        // expected for both sizes.
        for (int leaf = 0; leaf < bulk; ++leaf) SceneObject::Create("leaf", filler)->AddComponent<Holder>();
        SceneObject* a = SceneObject::Create("a", root);
        for (const char* name : {"a1", "a2"}) SceneObject::Create(name, a)->AddComponent<Freed>(&freed);
        a->AddComponent<Freed>(&freed);
        SceneObject::Create("b", root)->AddComponent<Freed>(&freed);
        root->AddComponent<Freed>(&freed);
        root->Destroy();
        // Destroy takes effect at the end of a frame, so one runs before the count of unfreed
        // objects is asked for.
        RunFrames(1);
        ASSERT_TRUE(RunUntil([&] { return World::Get().Unfreed() == 0; }));
        // Children come before their parent and siblings in the order of their creation, so the
        // root is last.
        EXPECT_THAT(freed, ElementsAre("a1", "a2", "a", "b", "root")) << bulk;
    }
}

TEST_F(Scene, AComponentAsleepMissesItsCallsAndWakesToItsOwnPlaceInTheOrder) {
    std::vector<Beat*> beats;
    for (const char* name : {"a", "b", "c"}) beats.push_back(SceneObject::Create(name)->AddComponent<Beat>(&calls));
    RunFrames();
    Take();
    // The first frames have passed and their calls are dropped, so the two frames below show a and
    // c alone.
    beats[1]->Sleep();
    RunFrames(2);
    EXPECT_THAT(Take(),
                ElementsAre("a update", "c update", "a late", "c late", "a update", "c update", "a late", "c late"));
    // Woken by one that comes after it, it has missed this frame's update but not its late update.
    beats[2]->onUpdate = [&] { beats[1]->Wake(); };
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("a update", "c update", "a late", "b late", "c late"));
    beats[2]->onUpdate = {};
    // Asleep it stays through being disabled and enabled again, which moves it to the end of the order.
    beats[1]->Sleep();
    RunFrames();
    // Frames run between the switches so that each of them takes effect by itself.
    beats[1]->SetEnabled(false);
    RunFrames();
    beats[1]->SetEnabled(true);
    RunFrames();
    Take();
    // This time a does the waking. As b now stands after c, its turn is still to come in the same
    // frame, and it misses nothing.
    beats[0]->onUpdate = [&] { beats[1]->Wake(); };
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("a update", "c update", "b update", "a late", "c late", "b late"));
}

TEST_F(Scene, ARosterLetsGoOfEachMemberAsItIsDestroyed) {
    auto* first = SceneObject::Create("first")->AddComponent<Member>();
    auto* second = SceneObject::Create("second")->AddComponent<Member>();
    // Accepts everyone, so the newest member is simply the last that joined and still lives.
    const auto any = [](const Member&) { return true; };
    EXPECT_EQ(Roster<Member>::Newest(any), second);
    second->DestroyImmediately();
    EXPECT_EQ(Roster<Member>::Newest(any), first);
    // Unlike the immediate destruction above, this one waits for the frame's end, so the roster
    // still counts the component as alive until frames have run.
    first->Object()->Destroy();
    EXPECT_THAT(Roster<Member>::Alive(), ElementsAre(first));
    RunFrames();
    EXPECT_THAT(Roster<Member>::Alive(), ElementsAre());
}

TEST_F(Scene, TheOldSceneIsGoneAndAnnouncedBeforeTheNextIsBuilt) {
    Scenes::Register("One", [&] { SceneObject::Create("one")->AddComponent<Probe>(&calls); });
    Scenes::Register("Two", [&] { calls.emplace_back("build"); });
    Scenes::Unloaded() += [&](const SceneInfo& scene) { calls.push_back(scene.name + " unloaded"); };
    // Lets the fixture's object outlive the change of scene, as the check on its component shows
    // further down.
    object->KeepAcrossScenes();
    Application::Start();
    // Drops the calls that the first scene made as it was built, leaving those of the change.
    Take();
    Scenes::Load("Two");
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("one disable", "one destroy", "One unloaded", "build"));
    EXPECT_TRUE(owner);
    // A name that was not registered is refused by the call itself, without waiting for a frame.
    EXPECT_THROW(Scenes::Load("Three"), std::out_of_range);
}

TEST_F(Scene, ACloneRefersToItsOwnInsideAndToTheSameOutside) {
    SceneObject* outside = SceneObject::Create("outside");
    // One link points into the object's own tree and the other out of it. In the clone the first
    // must lead to the clone's child and the second to the same object as before.
    owner.As<Linked>()->links = {SceneObject::Create("inside", object), outside};
    // Gives the original a listener, without which an empty event in the clone would show nothing.
    owner.As<Linked>()->changed += [] {};
    SceneObject* clone = object->Clone();
    const auto* linked = clone->GetComponent<Linked>();
    EXPECT_EQ(linked->links[0].Get(), clone->Find("inside"));
    EXPECT_EQ(linked->links[1].Get(), outside);
    EXPECT_TRUE(linked->changed.IsEmpty());
}

TEST_F(Scene, ReparentingOutOfAMirroredTurnedParentKeepsThePlacement) {
    // The scale mirrors but has the same size on both axes. With uneven sizes, a child turned by
    // 45 degrees would be sheared, which a position, a rotation and a scale cannot express once
    // the parent is gone.
    object->localScale = {-2, 2};
    object->localRotation = 30;
    SceneObject* child = SceneObject::Create("child", object);
    child->anchoredPosition = {1, 2};
    child->localRotation = 45;
    // A point away from the child's origin, so that a wrong rotation or a lost mirroring moves it
    // as well as a wrong position.
    const Vec2 corner = child->ToWorld({1, 3});
    child->SetParent(nullptr);
    EXPECT_LT(Distance(child->ToWorld({1, 3}), corner), 1e-4f);
}

TEST_F(Scene, AWorldPoseFollowsEveryChangeAboveItOnceAsked) {
    SceneObject* middle = SceneObject::Create("middle", object);
    SceneObject* leaf = SceneObject::Create("leaf", middle);
    SceneObject* other = SceneObject::Create("other");
    object->sizeDelta = {4, 2};
    // Works the pose out afresh as a reference. The root is put in first and each ancestor is
    // inserted right behind it, so walking up from the leaf gives root, object, middle, leaf, the
    // order in which poses must be placed.
    const auto fromTheRoot = [&] {
        std::vector<const SceneObject*> chain{&World::Get().Root()};
        for (const SceneObject* above = leaf; above; above = above->Parent()) chain.insert(chain.begin() + 1, above);
        Pose pose;
        for (const SceneObject* placed : chain) pose = pose.Place(*placed);
        return pose;
    };
    // The changes add up and their order matters: the leaf moves under other, and other then moves
    // under middle, so the last change reaches the leaf through two parents.
    const std::vector<std::function<void()>> changes{
        [&] { object->localRotation = 30; },      [&] { middle->anchorMin = {0, 0}; },
        [&] { leaf->sizeDelta = {2, 2}; },        [&] { leaf->pivot = {1, 0}; },
        [&] { leaf->SetParent(other, false); },   [&] { other->localScale = {2, -1}; },
        [&] { other->SetParent(middle, false); }, [&] { middle->anchoredPosition = {3, -1}; },
    };
    // A corner of the rectangle moves with every part of the pose.
    const auto corner = [](const Pose& pose) { return pose.toWorld.Point(pose.rect.min + Vec2(0, 1)); };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Asking before the change means that a pose kept from this call would be out of date
        // afterwards and fail the checks below.
        const Vec2 before = corner(leaf->WorldPose());
        changes[i]();
        EXPECT_NE(corner(leaf->WorldPose()), before) << "change " << i;
        EXPECT_EQ(corner(leaf->WorldPose()), corner(fromTheRoot())) << "change " << i;
    }
}

TEST_F(Scene, QueriesSeeAConcaveMirroredOutlineWhereItIsNow) {
    object->layer = "Hit";
    // An L whose notch lies above y = 1 and to the right of x = 1.
    object->AddComponent<PolygonCollider>()->paths = {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}};
    object->localScale.x = -1;
    object->SetPosition({10, 0});
    // Mirrored and moved, a world x stands for 10 - x in the outline, so this point is (2.5, 0.5),
    // inside the lower arm. No frame has run since the move.
    EXPECT_EQ(Physics::OverlapPoint({7.5f, 0.5f}, "Hit").size(), 1u);
    // This is (2, 2) in the outline, in the notch. Its nearest edges are 1 away, so a circle of
    // 0.9 misses and one of 1.1 hits.
    EXPECT_EQ(Physics::OverlapPoint({8, 2}, "Hit").size(), 0u);
    EXPECT_EQ(Physics::OverlapCircle({8, 2}, 0.9f, "Hit").size(), 0u);
    EXPECT_EQ(Physics::OverlapCircle({8, 2}, 1.1f, "Hit").size(), 1u);
    EXPECT_EQ(Physics::OverlapCircle({8, 2}, 1.1f, "Other").size(), 0u);
}

TEST_F(Scene, APauseHoldsTheGameButNotSystemObjects) {
    object->AddComponent<Probe>(&calls);
    SceneObject* sheet = SceneObject::Create("sheet");
    sheet->MakeSystemObject();
    RunFrames();
    Take();
    for (SceneObject* moved : {object, sheet}) Tweens::MoveX(moved, 1, 0.5f);
    Application::Cover();
    RunFrames();
    EXPECT_THAT(Take(), ElementsAre("blur", "pause"));
    // What wakes during the pause starts at once on a system object, and elsewhere only when the game goes on.
    SceneObject::Create("late")->AddComponent<Probe>(&calls);
    SceneObject::Create("note", sheet)->AddComponent<Probe>(&calls);
    // Twice as long as the tweens: the system object's has ended, while the other has not moved at
    // all.
    RunSeconds(1);
    EXPECT_EQ(object->Position().x, 0);
    EXPECT_EQ(sheet->Position().x, 1);
    EXPECT_THAT(Take(), ElementsAre("late create", "late enable", "note create", "note enable", "note start"));
    Application::Uncover();
    RunFrames();
    // There are three probes by now, so each call comes three times. The one that woke during the
    // pause is resumed and focused before its delayed start.
    EXPECT_THAT(Take(), ElementsAre("resume", "resume", "resume", "focus", "focus", "focus", "late start"));
    // The unscaled step takes in the second spent covered, while the game's own step stays that of
    // an ordinary frame.
    EXPECT_GT(Time::UnscaledDeltaTime(), 1);
    EXPECT_LT(Time::DeltaTime(), 0.02f);
}

TEST_F(Scene, ASequenceCanStopItselfOrDestroyItsOwner) {
    SequenceHandle self;
    self = owner->StartSequence([&]() -> Sequence {
        // By the time this wait is over the handle has been assigned, so the sequence can stop
        // itself through it.
        co_await NextFrame();
        // Stopping does not cut off the code that is running. It goes on to its next wait and is
        // not resumed from there.
        self.Stop();
        calls.emplace_back("runs on to the wait");
        co_await NextFrame();
        calls.emplace_back("stopped");
    });
    owner->StartSequence([&]() -> Sequence {
        co_await WaitForSeconds(0.5f);
        // Destroys the owner from inside its own sequence, which must end at the next wait just as
        // quietly.
        object->DestroyImmediately();
        co_await NextFrame();
        calls.emplace_back("outlived its owner");
    });
    RunSeconds(1);
    EXPECT_THAT(Take(), ElementsAre("runs on to the wait"));
}

// Throws after a wait, so the exception has to travel from the task into the sequence that awaits
// it.
Task<int> FailLater() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

TEST_F(Scene, AnExceptionEndsItsOwnSequenceOnlyAndRealTimeIgnoresTheScale) {
    Time::SetTimeScale(0);
    const auto failing = owner->StartSequence([]() -> Sequence { co_await FailLater(); });
    const auto scaled = owner->StartSequence([]() -> Sequence { co_await WaitForSeconds(0.1f); });
    // Counts real time, so it runs out even with the time scale at zero, which holds back the wait
    // in scaled seconds.
    const auto timedOut = StartTask(owner, WaitUntilOrTimeout([] { return false; }, 0.5f));
    // At 60 frames a second these are the half second of the timeout.
    RunFrames(30);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(Logged("broken"), 1);
    EXPECT_FALSE(timedOut.Get());
    EXPECT_TRUE(scaled.IsRunning());
    object->SetActive(false);
    EXPECT_FALSE(scaled.IsRunning());
}

TEST_F(Scene, TweensCompleteInCreationOrderAfterAllValuesHaveMoved) {
    // Tweens go on for an inactive object, whereas its sequences would be stopped.
    object->SetActive(false);
    // Ends in the same frame as the scaling created after it, and yet finds the scale at 2: values
    // move first, and the callbacks follow in order of creation.
    Tweens::DelayedCall(object, 0.4f, [&] { calls.push_back(object->localScale.x == 2 ? "first" : "too early"); });
    Tweens::Scale(object, 2, 0.4f).OnComplete([&] { calls.emplace_back("second"); });
    Tweens::MoveX(object, 1, 0).OnComplete([&] { calls.emplace_back("instant"); });
    RunFrames(24);
    EXPECT_THAT(Take(), ElementsAre("instant", "first", "second"));
}

TEST_F(Scene, ATweenCanBeKilledFromItsOwnCallbackOrCompletedByItsTarget) {
    const Action done = [&] { calls.emplace_back("done"); };
    // The move covers 60 in a second, so the first frame, a sixtieth, takes it to 1. Killing it
    // there leaves it in place and skips its completion.
    Tweens::MoveX(object, 60, 1).SetEase(Ease::Linear).OnUpdate([&] { Tweens::Kill(object); }).OnComplete(done);
    RunSeconds(2);
    EXPECT_NEAR(object->Position().x, 1, 1e-3);
    Tweens::Path(object, {{2, 5}, {4, 0}}, 1).SetDelay(3).OnComplete(done);
    // Jumps to the end of the path without waiting for the delay, and does call the completion,
    // which is the single entry expected.
    Tweens::Complete(object);
    EXPECT_EQ(object->Position(), Vec2(4, 0));
    EXPECT_THAT(Take(), ElementsAre("done"));
}

TEST_F(Scene, AChainPlaysItsMembersFromWhereTheLastLeftOffAndYoyosReturn) {
    TweenChain(owner)
        .Append(Tweens::MoveX(object, 10, 0.5f))
        .AppendCallback([&] { calls.emplace_back("between"); })
        .Append(Tweens::MoveX(object, 20, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(object, 3, 0.25f).SetLoops(2, Loop::Yoyo))
        .OnComplete([&] { calls.emplace_back("end"); });
    // A quarter of a second into the second move: x is halfway from 10 to 20, and the joined
    // scaling is at its peak, about to run back to 1.
    RunSeconds(0.75);
    EXPECT_NEAR(object->Position().x, 15, 1e-2);
    EXPECT_NEAR(object->localScale.x, 3, 1e-2);
    RunSeconds(0.25);
    EXPECT_EQ(object->localScale.x, 1);
    EXPECT_THAT(Take(), ElementsAre("between", "end"));
}

TEST(Ease, CurvesHaveTheirTextbookValues) {
    // The values follow from the formulas, as 1 - 0.5 * 0.5 = 0.75 for OutQuad and 2 to the power
    // of -5 = 0.03125 for InExpo. Some curves pass 1 on the way.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::OutBack, 0.5f, 1.0877f},
        {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutBounce, 0.5f, 0.7656f},   {Ease::OutElastic, 0.5f, 1.0156f}};
    for (const auto& [ease, t, value] : cases) EXPECT_NEAR(Evaluate(ease, t), value, 1e-3);
}

}  // namespace
}  // namespace Engine
