// The settings model: which settings a send notifies, sends and posts made inside
// notifications, the order of the post queue, and handlers that fail or never stop.

#include "support/CaseName.h"
#include "support/RowPrinter.h"

#include "zelk/Exception.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/driver/Model.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::State::Transition;

namespace {

using Pairs = std::vector<std::pair<const char*, const char*>>;

SmartPtr<Transition> transition(const Pairs& pairs) {
    SmartPtr<Transition> made(new Transition);
    for (const auto& [setting, value] : pairs)
        made->add(setting, Value(value));
    return made;
}

// Answers notifications as a plug-in would: a reaction per setting runs on each of its
// selection notifications.
class Listener : public Zelk::SignalTarget {
public:
    using Reaction = std::function<void(const ModelSelectionChange&)>;

    void watch(Model& model, const char* setting, Reaction reaction) {
        reactions[setting] = std::move(reaction);
        model.getSelectionSignal(setting).connect(this, &Listener::onSelection);
    }
    void watchEnable(Model& model, const char* feature) {
        model.getEnableSignal(feature).connect(this, &Listener::onEnable);
    }

    std::string enableLog;

private:
    void onSelection(ModelSelectionChange& change) {
        const std::string setting(change.getFeature().data(), change.getFeature().size());
        reactions.at(setting)(change);
    }
    void onEnable(ModelEnableChange& change) {
        enableLog += std::string(change.getFeature().c_str()) + ":" +
                     change.getOption().getText().c_str() + (change.isEnabled() ? "+ " : "- ");
    }

    std::map<std::string, Reaction> reactions;
};

class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        model->setObserver(
            [this](const String& line) { lines += std::string(line.c_str()) + "\n"; });
    }

    // The transcript since the last call.
    std::string take() { return std::exchange(lines, std::string()); }

    // Sets the values and lets them be heard, so that only later changes count.
    void settle(const Pairs& values) {
        for (const auto& [setting, value] : values)
            model->setValue(setting, Value(value));
        model->announce();
        take();
    }

    void send(const Pairs& pairs, bool notifyAll = false, bool notify = true) {
        model->send(transition(pairs), notifyAll, notify);
    }
    void post(const Pairs& pairs) { model->post(transition(pairs)); }

    SmartPtr<Model> model{new Model};
    Listener listener;
    std::string lines;
};

// ---- Which settings a send notifies

struct NotifyCase {
    const char* name;
    Pairs settled;
    // Set by the host after the settled values were heard, without a notification.
    Pairs silent;
    Pairs pairs;
    bool notifyAll;
    bool notify;
    const char* expected;
};

using Testing::PrintTo;

class ModelNotifyTest : public ModelTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(ModelNotifyTest, NotifiesTheSettingsItShould) {
    const NotifyCase& row = GetParam();
    settle(row.settled);
    for (const auto& [setting, value] : row.silent)
        model->setValue(setting, Value(value));
    send(row.pairs, row.notifyAll, row.notify);
    EXPECT_EQ(take(), row.expected);
}

const NotifyCase notifyCases[] = {
    {"changed value",
     {{"A", "1"}},
     {},
     {{"A", "2"}},
     false,
     true,
     "send(false, true) A=\"2\"\nnotify selection A=\"2\"\n"},
    {"unchanged value", {{"A", "1"}}, {}, {{"A", "1"}}, false, true, "send(false, true) A=\"1\"\n"},
    {"new setting",
     {},
     {},
     {{"C", "x"}},
     false,
     true,
     "send(false, true) C=\"x\"\nnotify selection C=\"x\"\n"},
    {"only the changed ones, in pair order",
     {{"A", "1"}, {"B", "1"}, {"C", "1"}},
     {},
     {{"C", "2"}, {"B", "1"}, {"A", "2"}},
     false,
     true,
     "send(false, true) C=\"2\" B=\"1\" A=\"2\"\nnotify selection C=\"2\"\n"
     "notify selection A=\"2\"\n"},
    {"first flag notifies every setting",
     {{"A", "1"}, {"B", "1"}},
     {},
     {{"A", "1"}, {"B", "2"}},
     true,
     true,
     "send(true, true) A=\"1\" B=\"2\"\nnotify selection A=\"1\"\nnotify selection B=\"2\"\n"},
    {"setting named twice is notified once with its last value",
     {{"A", "1"}},
     {},
     {{"A", "2"}, {"B", "2"}, {"A", "3"}},
     false,
     true,
     "send(false, true) A=\"2\" B=\"2\" A=\"3\"\nnotify selection A=\"3\"\n"
     "notify selection B=\"2\"\n"},
    {"setting set back within the transition",
     {{"A", "1"}},
     {},
     {{"A", "2"}, {"A", "1"}},
     false,
     true,
     "send(false, true) A=\"2\" A=\"1\"\n"},
    {"value the host set silently counts as changed",
     {{"A", "1"}},
     {{"A", "5"}},
     {{"A", "5"}},
     false,
     true,
     "send(false, true) A=\"5\"\nnotify selection A=\"5\"\n"},
    {"second flag false notifies nothing",
     {{"A", "1"}},
     {},
     {{"A", "2"}},
     true,
     false,
     "send(true, false) A=\"2\"\n"},
    {"empty transition", {{"A", "1"}}, {}, {}, false, true, "send(false, true)\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ModelNotifyTest, ::testing::ValuesIn(notifyCases),
                         Testing::caseName<NotifyCase>);

TEST_F(ModelTest, SilentSendCountsAsChangedUntilNotified) {
    settle({{"A", "1"}});
    send({{"A", "2"}}, false, false);
    send({{"A", "2"}});
    send({{"A", "2"}});
    EXPECT_EQ(take(), "send(false, false) A=\"2\"\n"
                      "send(false, true) A=\"2\"\nnotify selection A=\"2\"\n"
                      "send(false, true) A=\"2\"\n");
    EXPECT_EQ(model->getValue("A"), Value("2"));
}

TEST_F(ModelTest, NullTransitionsChangeNothing) {
    settle({{"A", "1"}});
    model->send(SmartPtr<Transition>(), false, true);
    model->post(SmartPtr<Transition>());
    EXPECT_EQ(take(), "send(false, true) (no transition)\npost (no transition)\n");
    EXPECT_EQ(model->getPendingCount(), 0u);
}

// ---- Sends and posts inside notifications

TEST_F(ModelTest, SendInsideNotificationIsAppliedAndNotifiedAtOnce) {
    settle({{"A", "0"}, {"B", "0"}, {"C", "0"}});
    std::string seen;
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        send({{"B", "1"}});
        seen += "B=" + std::string(model->getValue("B").getText().c_str()) + " ";
    });
    listener.watch(*model, "B", [&](const ModelSelectionChange&) { seen += "inB "; });
    listener.watch(*model, "C", [&](const ModelSelectionChange&) { seen += "inC "; });
    send({{"A", "1"}, {"C", "1"}});
    EXPECT_EQ(take(), "send(false, true) A=\"1\" C=\"1\"\n"
                      "notify selection A=\"1\"\n"
                      "send(false, true) B=\"1\"\n"
                      "notify selection B=\"1\"\n"
                      "notify selection C=\"1\"\n");
    EXPECT_EQ(seen, "inB B=1 inC ");
}

// A nested send replaced the value the outer transition set: the outer notification tells
// the value the model holds, never the stale one.
TEST_F(ModelTest, NotificationCarriesTheValueTheModelHolds) {
    settle({{"A", "0"}, {"B", "0"}});
    std::string seen;
    listener.watch(*model, "A", [&](const ModelSelectionChange&) { send({{"B", "9"}}); });
    listener.watch(*model, "B", [&](const ModelSelectionChange& change) {
        seen += std::string(change.getValue().getText().c_str()) + " ";
    });
    send({{"A", "1"}, {"B", "2"}});
    EXPECT_EQ(seen, "9 9 ");
}

TEST_F(ModelTest, PostsRunInOrderWhenTheOutermostNotificationReturns) {
    settle({{"A", "0"}, {"B", "0"}, {"X", "0"}, {"Y", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        post({{"X", "1"}});
        EXPECT_EQ(model->getValue("X"), Value("0"));
    });
    listener.watch(*model, "B", [&](const ModelSelectionChange&) { post({{"Y", "1"}}); });
    listener.watch(*model, "X", [](const ModelSelectionChange&) {});
    listener.watch(*model, "Y", [](const ModelSelectionChange&) {});
    send({{"A", "1"}, {"B", "1"}});
    EXPECT_EQ(take(), "send(false, true) A=\"1\" B=\"1\"\n"
                      "notify selection A=\"1\"\n"
                      "post X=\"1\"\n"
                      "notify selection B=\"1\"\n"
                      "post Y=\"1\"\n"
                      "run X=\"1\"\n"
                      "notify selection X=\"1\"\n"
                      "run Y=\"1\"\n"
                      "notify selection Y=\"1\"\n");
    EXPECT_FALSE(model->isBusy());
}

TEST_F(ModelTest, PostsFromNestedNotificationsWaitForTheOutermost) {
    settle({{"A", "0"}, {"B", "0"}, {"C", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        send({{"B", "1"}});
        post({{"Q", "1"}});
    });
    listener.watch(*model, "B", [&](const ModelSelectionChange&) { post({{"P", "1"}}); });
    listener.watch(*model, "C", [](const ModelSelectionChange&) {});
    send({{"A", "1"}, {"C", "1"}});
    EXPECT_EQ(take(), "send(false, true) A=\"1\" C=\"1\"\n"
                      "notify selection A=\"1\"\n"
                      "send(false, true) B=\"1\"\n"
                      "notify selection B=\"1\"\n"
                      "post P=\"1\"\n"
                      "post Q=\"1\"\n"
                      "notify selection C=\"1\"\n"
                      "run P=\"1\"\n"
                      "notify selection P=\"1\"\n"
                      "run Q=\"1\"\n"
                      "notify selection Q=\"1\"\n");
}

TEST_F(ModelTest, PostFromARunningPostJoinsTheEndOfTheQueue) {
    settle({{"A", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        post({{"X", "1"}});
        post({{"Y", "1"}});
    });
    listener.watch(*model, "X", [&](const ModelSelectionChange&) { post({{"Z", "1"}}); });
    send({{"A", "1"}});
    EXPECT_EQ(take(), "send(false, true) A=\"1\"\n"
                      "notify selection A=\"1\"\n"
                      "post X=\"1\"\n"
                      "post Y=\"1\"\n"
                      "run X=\"1\"\n"
                      "notify selection X=\"1\"\n"
                      "post Z=\"1\"\n"
                      "run Y=\"1\"\n"
                      "notify selection Y=\"1\"\n"
                      "run Z=\"1\"\n"
                      "notify selection Z=\"1\"\n");
}

TEST_F(ModelTest, PostOutsideNotificationsRunsAtOnce) {
    post({{"A", "1"}});
    EXPECT_EQ(take(), "post A=\"1\"\nrun A=\"1\"\nnotify selection A=\"1\"\n");
    EXPECT_EQ(model->getPendingCount(), 0u);
}

// The queued pairs are the ones posted: a transition changed after its post does not change
// what runs.
TEST_F(ModelTest, PostCopiesThePairs) {
    settle({{"A", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        SmartPtr<Transition> later = transition({{"X", "1"}});
        model->post(later);
        later->add("X", Value("2"));
    });
    send({{"A", "1"}});
    EXPECT_EQ(model->getValue("X"), Value("1"));
}

// ---- Handlers that fail or never stop

TEST_F(ModelTest, ExceptionFromHandlerPassesToTheSenderAndDropsQueuedPosts) {
    settle({{"A", "0"}, {"B", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange&) {
        post({{"X", "1"}});
        throw std::runtime_error("handler failed");
    });
    listener.watch(*model, "B", [](const ModelSelectionChange&) { ADD_FAILURE(); });
    EXPECT_THROW(send({{"A", "1"}, {"B", "1"}}), std::runtime_error);
    EXPECT_EQ(take(), "send(false, true) A=\"1\" B=\"1\"\n"
                      "notify selection A=\"1\"\n"
                      "post X=\"1\"\n"
                      "drop X=\"1\"\n");
    EXPECT_FALSE(model->isBusy());
    EXPECT_FALSE(model->isNotifying());
    // The pairs were applied before the notifications; the model goes on afterwards.
    EXPECT_EQ(model->getValue("B"), Value("1"));
    post({{"Y", "1"}});
    EXPECT_EQ(model->getValue("Y"), Value("1"));
    EXPECT_EQ(model->getValue("X"), Value());
}

TEST_F(ModelTest, HandlerThatKeepsAnsweringItselfIsStopped) {
    settle({{"A", "0"}});
    int calls = 0;
    listener.watch(*model, "A", [&](const ModelSelectionChange& change) {
        ++calls;
        send({{"A", change.getValue() == Value("0") ? "1" : "0"}});
    });
    model->setObserver(nullptr);
    EXPECT_THROW(send({{"A", "1"}}), Zelk::Exception);
    // A copy: binding a constant of an imported class by reference needs a definition that
    // a DLL does not export.
    const int maxNesting = Model::maxNesting;
    EXPECT_EQ(calls, maxNesting);
    EXPECT_FALSE(model->isBusy());
}

TEST_F(ModelTest, PostsThatNeverEndAreStopped) {
    settle({{"A", "0"}});
    listener.watch(*model, "A", [&](const ModelSelectionChange& change) {
        post({{"A", change.getValue() == Value("0") ? "1" : "0"}});
    });
    model->setObserver(nullptr);
    EXPECT_THROW(send({{"A", "1"}}), Zelk::Exception);
    EXPECT_FALSE(model->isBusy());
    EXPECT_EQ(model->getPendingCount(), 0u);
}

// ---- Announcements, enable states and capabilities

TEST_F(ModelTest, AnnounceTellsWhatWasNotHeardYetOnce) {
    model->setValue("B", Value("1"));
    model->setValue("A", Value("2"));
    model->setEnableState("HSP", Value("HSP"), false);
    model->setEnableState("Watermark", Value("Watermark"), true);
    listener.watchEnable(*model, "HSP");
    listener.watchEnable(*model, "Watermark");
    model->announce();
    model->announce();
    EXPECT_EQ(take(), "notify selection B=\"1\"\n"
                      "notify selection A=\"2\"\n"
                      "notify enable HSP option=\"HSP\" enabled=false\n"
                      "notify enable Watermark option=\"Watermark\" enabled=true\n");
    EXPECT_EQ(listener.enableLog, "HSP:HSP- Watermark:Watermark+ ");
}

TEST_F(ModelTest, EnableStates) {
    listener.watchEnable(*model, "MirrorImage");
    EXPECT_TRUE(model->isEnabled("MirrorImage", Value("MirrorImage")));
    model->setEnableState("MirrorImage", Value("MirrorImage"), false);
    EXPECT_EQ(listener.enableLog, "");
    EXPECT_FALSE(model->isEnabled("MirrorImage", Value("MirrorImage")));
    model->setEnabled("MirrorImage", Value("MirrorImage"), true);
    EXPECT_EQ(listener.enableLog, "MirrorImage:MirrorImage+ ");
    EXPECT_TRUE(model->isEnabled("MirrorImage", Value("MirrorImage")));
    // Heard already: nothing left to announce.
    take();
    model->announce();
    EXPECT_EQ(take(), "");
}

TEST_F(ModelTest, CapabilitiesAreRefusedUnlessConfigured) {
    model->setAllowed("Watermark-Color", "Black", true);
    model->setAllowed("Watermark-Color", "Non-Black", false);
    EXPECT_TRUE(model->isAllowed("Watermark-Color", "Black"));
    EXPECT_FALSE(model->isAllowed("Watermark-Color", "Non-Black"));
    EXPECT_FALSE(model->isAllowed("HSP-Color", "On"));
}

TEST(TransitionTest, DescribesPairsInOrderWithQuotedValues) {
    Transition made;
    made.add("WatermarkSel", Value("WM_1"));
    made.add(String("Text"), Value("say \"hi\"\\\n"));
    made.add("Empty", Value(""));
    made.add("Angle", Value(-90));
    EXPECT_EQ(std::string(made.describe().c_str()),
              "WatermarkSel=\"WM_1\" Text=\"say \\\"hi\\\"\\\\\\n\" Empty=\"\" Angle=\"-90\"");
}

} // namespace
