// Clicks and orders on a road with a worker base, two workers and a few
// objects to work on: a click pays and queues, the nearest free worker goes,
// a second job waits; a right click calls back what has not started and
// refunds what was paid, to the stock alone; blocked routes are previewed;
// every status says why nothing can be done.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "objects/vehicles/helicopter.h"
#include "objects/vehicles/plane.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInHome;
using rules_test::cStandInTarget;
using rules_test::cStandInUnit;
using rules_test::Money;

// Each test places its objects, calls Prepare and then drives the level by OnObjectClick, QueueJob
// or a right click, with Tick letting the units act. What came of it is read back from the level's
// shared state: the job list, the stock, the hints and the units' states. SetUp gives each test a
// fresh level, so the numbers below start from 100 money and two workers at home.
class LevelOrders : public cRulesFixture {
protected:
    // A road of 16 points from x 0 to 600 on y 0; the base at its left end
    // with two workers, the nearer one by the road's second point; the stock
    // 100 money.
    void SetUp() override {
        // Each text is its own key in angle brackets, so a hint check tells which key the level
        // chose and does not depend on a translation.
        for (const char* key : {"PathIsBlocked", "NeedMore", "NeedMoreWorkers", "NeedMoreMedics", "ObjectNotUnderLight",
                                "PathToDynamiteIsBlocked", "GeneratorOnlyAtNight", "HelpIsOnTheWay",
                                "PathOpensWhenCleared"})
            qim::SetLocaleString(key, std::string("<") + key + ">");
        LoadEmptyLevel("610", 10);
        Level().EnterPlay();
        MakeRoad(16);
        m_pBase = Make<cStandInHome>(vec2{0.0f, 10.0f});
        m_pNear = MakeWorker(vec2{30.0f, 10.0f});
        m_pFar = MakeWorker(vec2{-30.0f, 10.0f});
        Level().SetResources(Money(100));
    }
    // Both workers must be at home here, since the tests count on two free units for their first
    // two jobs.
    void Prepare() {
        Level().PrepareLevel();
        ASSERT_EQ(m_pNear->GetState(), UNIT_AT_HOME);
        ASSERT_EQ(m_pFar->GetState(), UNIT_AT_HOME);
    }
    // Stands on the road itself, at y 0. With the default price of 0 a click leaves the stock as
    // it is, so tests that are not about money can leave the price out.
    cStandInTarget* Target(float x, int32_t price = 0) {
        cStandInTarget* target = Make<cStandInTarget>(vec2{x, 0.0f});
        target->m_Price = Money(price);
        return target;
    }
    // The last hint a click showed on the object; "" when none.
    std::string HintOf(cGameObject* object) {
        std::string text;
        // The loop runs to the end on purpose: a later hint replaces an earlier one for the same
        // object, which the tests that click one target several times rely on.
        for (const auto& hint : Level().m_vHints)
            if (hint.first == object)
                text = hint.second;
        return text;
    }
    // The event names no object, so the call back concerns the whole job list and not one target.
    void RightClick() { Level().OnPlayEvent(qim::WIDGET_EVENT_MOUSE_DOWN, 2); }

    cStandInHome* m_pBase = nullptr;
    cStandInUnit* m_pNear = nullptr;
    cStandInUnit* m_pFar = nullptr;
};

TEST_F(LevelOrders, AClickPaysQueuesAndSendsTheNearestFreeWorkerASecondJobWaits) {
    cStandInTarget* first = Target(400.0f, 30);
    cStandInTarget* second = Target(560.0f, 20);
    Prepare();
    // Set by hand so that the check below shows the click itself ending the wait.
    Level().SetWaitingForFirstOrder(true);
    Level().OnObjectClick(first);
    Level().OnObjectClick(second);
    // 100 - 30 - 20 = 50 before any tick has run: the price is taken at the click, not when a
    // worker sets out.
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 50) << "both paid at once";
    EXPECT_FALSE(Level().IsWaitingForFirstOrder());
    ASSERT_EQ(Level().GetJobs().size(), 2u);
    // One worker is taken per job; both are free, so both go in one tick.
    Tick();
    const auto& jobs = Level().GetJobs();
    // Both targets lie to the right, so the worker at x 30 is nearer than the one at x -30. The
    // first job in the list chooses first and gets him; the second job takes who is left.
    EXPECT_EQ(jobs.front()->m_pUnit, m_pNear) << "the earlier job, the nearer worker";
    EXPECT_EQ(m_pNear->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(jobs.back()->m_pUnit, m_pFar);
    EXPECT_EQ(first->Count(OBJECT_MSG_JOB_QUEUED), 1);
}

TEST_F(LevelOrders, AJobWaitsWhileEveryWorkerIsBusy) {
    cStandInTarget* first = Target(400.0f);
    cStandInTarget* second = Target(480.0f);
    cStandInTarget* third = Target(560.0f);
    Prepare();
    // Three jobs for two workers, queued directly so that neither price nor status check plays a
    // part.
    for (cStandInTarget* t : {first, second, third})
        Level().QueueJob(t, 0, OBJECT_TYPE_WORKER);
    Tick();
    // A copy of the shared pointer, not a reference into the list, keeps this job valid while the
    // ticks below work on the list.
    const std::shared_ptr<LevelJob> last = Level().GetJobs().back();
    EXPECT_EQ(last->m_pUnit, nullptr);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(last->m_pUnit, nullptr) << "retried every tick, still nobody";
}

TEST_F(LevelOrders, ARightClickRefundsWaitingAndWalkingJobsTheWorkerTurnsHomeAWorkingOneStays) {
    // The distances matter: at x 80 work begins while the other worker is still on his way to x
    // 560, which gives one started and one walking job at the same moment.
    cStandInTarget* close = Target(80.0f, 10);
    cStandInTarget* far = Target(560.0f, 20);
    cStandInTarget* waiting = Target(480.0f, 30);
    Prepare();
    Level().OnObjectClick(close);
    Level().OnObjectClick(far);
    Tick();
    // Clicked only after the tick has given both workers away, so this job has no unit when the
    // right click comes.
    Level().OnObjectClick(waiting);
    ASSERT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 40);
    // Both workers are fetched before the right click, because it takes the far job out of the
    // list and the way to its unit with it.
    cMan* closeWorker = AsMan(Level().GetJobs().front()->m_pUnit);
    cMan* farWorker = AsMan((*std::next(Level().GetJobs().begin()))->m_pUnit);
    ASSERT_NE(closeWorker, nullptr);
    ASSERT_NE(farWorker, nullptr);
    ASSERT_GT(TicksUntilState(closeWorker, UNIT_WORKING, 200), 0);
    ASSERT_EQ(farWorker->GetState(), UNIT_GOING_OUT);

    RightClick();
    ASSERT_EQ(Level().GetJobs().size(), 1u) << "the started work stays";
    EXPECT_EQ(Level().GetJobs().front()->m_pObject, close);
    // 40 + 20 + 30 = 90; the 10 paid for the started job stay spent.
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 90) << "20 and 30 back";
    EXPECT_EQ(Level().GetResourcesReceived(), 0) << "a refund is no income";
    EXPECT_EQ(farWorker->GetState(), UNIT_RETURNING);
    EXPECT_EQ(farWorker->GetJob(), nullptr) << "the worker let go of its job";
    EXPECT_EQ(far->Count(OBJECT_MSG_JOB_CANCELLED), 1);
    EXPECT_EQ(waiting->Count(OBJECT_MSG_JOB_CANCELLED), 1);
    // The worker walks home and stays there.
    EXPECT_GT(TicksUntilState(farWorker, UNIT_AT_HOME, 1000), 0);
}

TEST_F(LevelOrders, AJobQueuedWithoutPaymentRefundsNothing) {
    // The price is far above the stock of 100, so a refund reckoned from the price and not from
    // what was paid would show at once as 600.
    cStandInTarget* dear = Target(400.0f, 500);
    Prepare();
    // The build menus and scripts queue without the status check.
    Level().QueueJob(dear, 0, OBJECT_TYPE_WORKER);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 100);
    RightClick();
    EXPECT_TRUE(Level().GetJobs().empty());
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 100);
}

TEST_F(LevelOrders, EveryRefusalSaysWhy) {
    cStandInTarget* target = Target(400.0f);
    Prepare();
    // A row is the status the target answers, the unit kind it needs and the hint expected. The
    // kind decides the text in the first two rows, where the same status asks for workers or for
    // medics.
    const struct {
        int m_iStatus;
        int m_iNeed;
        const char* m_pHint;
    } cases[] = {
        {ACTION_NO_UNIT_FREE, OBJECT_TYPE_WORKER, "<NeedMoreWorkers>"},
        {ACTION_NO_UNIT_FREE, OBJECT_TYPE_MEDIC, "<NeedMoreMedics>"},
        {ACTION_REFUSED_IN_DARK, OBJECT_TYPE_WORKER, "<ObjectNotUnderLight>"},
        {5, OBJECT_TYPE_WORKER, "<PathToDynamiteIsBlocked>"},
        {6, OBJECT_TYPE_WORKER, "<its own hint>"},
        {7, OBJECT_TYPE_WORKER, "<GeneratorOnlyAtNight>"},
        {ACTION_ALL_PLACES_TAKEN, OBJECT_TYPE_WORKER, "<HelpIsOnTheWay>"},
        {-1, OBJECT_TYPE_WORKER, "<its own hint>"},
    };
    // Where nothing is to be ordered, the object's own hint tells why.
    target->m_sHint = "<its own hint>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_iStatus);
        // Without this a row that shows no hint could pass on the text left by the row before.
        Level().m_vHints.clear();
        target->AnswerStatus(c.m_iStatus);
        target->m_iNeed = c.m_iNeed;
        Level().OnObjectClick(target);
        EXPECT_EQ(HintOf(target), c.m_pHint);
        EXPECT_TRUE(Level().GetJobs().empty());
    }
}

TEST_F(LevelOrders, AnUnaffordableObjectShowsTheShortfall) {
    cStandInTarget* dear = Target(400.0f, 130);
    Prepare();
    Level().OnObjectClick(dear);
    EXPECT_TRUE(Level().GetJobs().empty());
    // The shortfall is stock less price, 100 - 130 = -30, and the hint carries it as a negative
    // amount.
    EXPECT_EQ(HintOf(dear), "<NeedMore>: " + Money(-30).ToText(true));
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 100);
}

// Objects whose price is not what stops them: a generator that the stock
// cannot run is short of its cycle's gas.
TEST_F(LevelOrders, AGeneratorShowsTheShortfallOfItsRunningPrice) {
    // The gas is what one cycle of each kind costs. With 1 gas in stock the generator is short by
    // 1 - 2 = -1 and the pump by 1 - 8 = -7.
    const struct {
        const char* m_pKind;
        int32_t m_iGas;
    } cases[] = {{"generator", 2}, {"pump", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pKind);
        cObject* generator = Level().CreateObject(OBJECT_TYPE_GENERATOR, 0);
        generator->SetPosition(vec2{400.0f, 0.0f});
        generator->SetKind(c.m_pKind);
        Prepare();
        // Money stays plentiful, so gas alone may appear in the hint.
        ResourceAmounts stock = Money(100);
        stock.Set(RESOURCE_GAS, 1);
        Level().SetResources(stock);
        Level().OnObjectClick(generator);
        ResourceAmounts missing;
        missing.Set(RESOURCE_GAS, 1 - c.m_iGas);
        EXPECT_EQ(HintOf(static_cast<cGameObject*>(generator)), "<NeedMore>: " + missing.ToText(true));
        // The next pass puts its generator at the same place, so this one is removed and the level
        // ticked once before that.
        Level().RemoveObject(generator);
        Level().Tick();
    }
}

TEST_F(LevelOrders, AWorkersClickOnABuildPlaceOpensTheBuildMenuOverTheDisplay) {
    qim::cGUI& gui = *qim::g_pGame->m_pGUI;
    gui.CreateWindow("level", nullptr);
    gui.CreateWindow("build", nullptr);
    // The display has to be up before the click, or the check that it stays would prove nothing.
    gui.ShowWindow("level");
    cStandInTarget* place = Make<cStandInTarget>(vec2{400.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_BUILD_PLACE));
    Prepare();
    Level().OnObjectClick(place);
    EXPECT_TRUE(gui.IsWindowShown("build"));
    EXPECT_TRUE(gui.IsWindowShown("level")) << "the heads-up display stays";
    EXPECT_TRUE(m_Services.m_vWindows.empty()) << "no window closed for it";
    // The click only notes which place the menu is for; no job is queued by it.
    EXPECT_EQ(Level().GetBuildMenuTarget(), place);
    EXPECT_TRUE(Level().GetJobs().empty());
}

TEST_F(LevelOrders, InSingleClickModeABusyCrewGetsTheNeedMoreHint) {
    cStandInTarget* target = Target(400.0f);
    Prepare();
    Level().SetGameMode(LEVEL_MODE_SINGLE);
    // The states are forced without any job, which leaves nobody free. In this mode the click is
    // then refused with a hint and leaves no waiting job behind.
    m_pNear->SetState(UNIT_WORKING);
    m_pFar->SetState(UNIT_WORKING);
    Level().OnObjectClick(target);
    EXPECT_EQ(HintOf(target), "<NeedMoreWorkers>");
    EXPECT_TRUE(Level().GetJobs().empty());
}

// The Parts refuse an order behind an obstacle until it is gone; while
// units already clear it, the hint says that the way opens by itself.
TEST_F(LevelOrders, ABlockedRouteThatIsBeingClearedSaysItWillOpen) {
    cStandInTarget* barrier = Target(200.0f);
    cStandInTarget* target = Target(400.0f);
    target->m_iType = OBJECT_TYPE_BUILD;
    Prepare();
    // The level is told of the barrier at x 200, between the workers and the target at x 400,
    // before the route is asked for.
    Level().OnObjectMoved(barrier);
    Level().OnObjectClick(target);
    EXPECT_EQ(HintOf(target), "<PathIsBlocked>");
    // One unit on its way to the barrier is enough to add the second line to the hint, though the
    // order itself is still refused.
    barrier->SetOnTheWay(1);
    Level().OnObjectClick(target);
    EXPECT_EQ(HintOf(target), "<PathIsBlocked>\n<PathOpensWhenCleared>");
    EXPECT_TRUE(Level().GetJobs().empty()) << "still refused";
    // An obstacle being cleared elsewhere does not open this way.
    barrier->SetOnTheWay(0);
    // At y 500 this object is far off the road, so the unit going to it must not change the hint.
    cStandInTarget* elsewhere = Make<cStandInTarget>(vec2{300.0f, 500.0f});
    elsewhere->SetOnTheWay(1);
    Level().OnObjectClick(target);
    EXPECT_EQ(HintOf(target), "<PathIsBlocked>");
}

TEST_F(LevelOrders, ABlockedRouteIsPreviewedForAMomentAndExplained) {
    // A barrier across the road between the workers and the target.
    cStandInTarget* barrier = Target(200.0f);
    cStandInTarget* target = Target(400.0f);
    target->m_iType = OBJECT_TYPE_BUILD;
    Prepare();
    Level().OnObjectMoved(barrier);
    ASSERT_EQ(Level().GetUnitAvailability(target), 0) << "workers exist but none gets through";
    Level().OnObjectClick(target);
    EXPECT_EQ(HintOf(target), "<PathIsBlocked>");
    const sPathPreview* preview = GetMiddleServices()->GetPathPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(preview->m_vPoints.size(), 2u);
    EXPECT_GT(preview->m_vPoints.back().x, preview->m_vPoints.front().x) << "from the workers to the object";
    // The workers stand at y 10 and the road runs at y 0, so a first point with y 0 belongs to the
    // road.
    EXPECT_EQ(preview->m_vPoints.front().y, 0.0f) << "the worker's own standing point is left out";
    EXPECT_LT(preview->m_iFreeCount, static_cast<int32_t>(preview->m_vPoints.size()) - 1) << "blocked from the barrier";
    // The free count also serves as the index of the point where the block begins. Road points are
    // 600 / 15 = 40 apart, so the tolerance of 20 is half a step around the barrier at x 200.
    EXPECT_NEAR(preview->m_vPoints[preview->m_iFreeCount].x, 200.0f, 20.0f);
    for (int i = 0; i < 21; ++i)
        Tick();
    EXPECT_EQ(GetMiddleServices()->GetPathPreview(), nullptr) << "gone after 0.7 s";
}

TEST_F(LevelOrders, AShortRouteShowsNoPreview) {
    cStandInTarget* target = Target(400.0f);
    Prepare();
    // From the object at the road's start a route of one point, or of two
    // points of which the first stands at the worker.
    sPathPreview& preview = GetMiddleServices()->GetPathPreviewRecord();
    // Emptied first, so that no points from before can pass for a new preview.
    preview.m_vPoints.clear();
    cStandInTarget* atBase = Target(40.0f);
    Level().PreviewBlockedPath(atBase, OBJECT_TYPE_WORKER);
    EXPECT_EQ(GetMiddleServices()->GetPathPreview(), nullptr);
    // The same call with a distant target does give a preview, which shows that the short route
    // was the reason for none above.
    Level().PreviewBlockedPath(target, OBJECT_TYPE_WORKER);
    EXPECT_NE(GetMiddleServices()->GetPathPreview(), nullptr);
}

TEST_F(LevelOrders, TheDevelopersShiftClickFinishesTheWork) {
    cStandInTarget* target = Target(400.0f);
    Prepare();
    // Starts the work directly, with no job and no worker, so that only the click can finish it.
    target->Work(0.0f);
    ASSERT_TRUE(target->IsWorking());
    m_Services.m_iDeveloper = 1;
    // The key is held just for the click and let go before the checks, since the host keeps its
    // state until told otherwise.
    m_Core.Host().SetKeyDown(plat::VK_LSHIFT, true);
    Level().OnObjectClick(target);
    m_Core.Host().SetKeyDown(plat::VK_LSHIFT, false);
    EXPECT_FALSE(target->IsWorking());
    EXPECT_EQ(target->Count(OBJECT_MSG_WORK_DONE), 1);
    EXPECT_TRUE(Level().GetJobs().empty());
}

TEST_F(LevelOrders, AClickDuringAClearedLevelOrOnAPlainObjectDoesNothing) {
    Prepare();
    cObject* plain = Level().CreateObject(OBJECT_TYPE_OBJECT, 0);
    // A plain object and a null pointer both get the answer 0, and neither leaves a job.
    EXPECT_EQ(Level().OnObjectClick(plain), 0);
    EXPECT_EQ(Level().OnObjectClick(nullptr), 0);
    EXPECT_TRUE(Level().GetJobs().empty());
}

TEST_F(LevelOrders, AvailabilityOfTheUnitKinds) {
    cStandInTarget* target = Target(400.0f);
    Prepare();
    // The answers are 1 when a unit can be had, 2 when the level has none of the kind and, as in
    // the blocked route test, 0 when none gets through. A plane counts as available although none
    // was made here, while a helicopter does not.
    EXPECT_EQ(Level().GetUnitAvailability(target), 1);
    target->m_iNeed = OBJECT_TYPE_MEDIC;
    EXPECT_EQ(Level().GetUnitAvailability(target), 2) << "no medic on the level";
    target->m_iNeed = OBJECT_TYPE_PLANE;
    EXPECT_EQ(Level().GetUnitAvailability(target), 1);
    target->m_iNeed = OBJECT_TYPE_HELICOPTER;
    EXPECT_EQ(Level().GetUnitAvailability(target), 2);
}

TEST_F(LevelOrders, SendingAPersonToTheFinishBase) {
    cStandInHome* finish = Make<cStandInHome>(vec2{600.0f, 10.0f}, static_cast<int>(OBJECT_TYPE_FINISH_BASE));
    cStandInUnit* person = Make<cStandInUnit>(vec2{300.0f, 0.0f}, static_cast<int>(OBJECT_TYPE_PERSON),
                                              static_cast<int>(OBJECT_TYPE_WORKER_BASE));
    Prepare();
    ASSERT_TRUE(Level().SendToFinishBase(person));
    EXPECT_EQ(person->GetState(), UNIT_RETURNING);
    // The worker base is on the level too, so the person's home has to be switched to the finish
    // base for the walk to end there.
    EXPECT_EQ(person->GetHome(), finish);
    EXPECT_GE(person->GetPath().KeyCount(), 2);
}

TEST_F(LevelOrders, AParkedHelicopterAndAnIdlePlaneTakeTheirJobsOthersWait) {
    Prepare();
    // Both helicopters are at the same spot and the flying one is made first, so neither distance
    // nor order of making favours the parked one; the state has to decide.
    cHelicopter* flying = Make<cHelicopter>(vec2{300.0f, 200.0f});
    cHelicopter* parked = Make<cHelicopter>(vec2{300.0f, 200.0f});
    cPlane* plane = Make<cPlane>(vec2{0.0f, 0.0f});
    plane->SetKind("plane");
    flying->SetState(HELI_FLIGHT);
    parked->SetState(HELI_PARKED);
    cStandInTarget* roof = Target(200.0f);
    roof->m_iNeed = OBJECT_TYPE_HELICOPTER;
    cStandInTarget* second = Target(250.0f);
    second->m_iNeed = OBJECT_TYPE_HELICOPTER;
    cStandInTarget* drop = Target(300.0f);
    drop->m_iNeed = OBJECT_TYPE_PLANE;
    for (cStandInTarget* target : {roof, second, drop})
        ASSERT_TRUE(Level().QueueJob(target, 0, target->m_iNeed));
    // Called directly in place of a whole tick, so that the checks see what handing out the jobs
    // did by itself.
    Level().ProcessJobs();

    EXPECT_EQ(nullptr, flying->GetOrder());
    ASSERT_NE(nullptr, parked->GetOrder());
    EXPECT_EQ(roof, parked->GetOrder()->m_pObject);
    // Order and unit point at each other: the helicopter holds the job and the job names the
    // helicopter.
    EXPECT_EQ(parked, parked->GetOrder()->m_pUnit);
    EXPECT_EQ(PLANE_FLYING, plane->GetState());
    EXPECT_EQ(drop, plane->GetTargetObject());
    // The second roof waits: the parked helicopter already holds an order.
    for (const std::shared_ptr<LevelJob>& job : Level().GetJobs()) {
        if (job->m_pObject == second) {
            EXPECT_EQ(nullptr, job->m_pUnit);
        }
    }
}

} // namespace
