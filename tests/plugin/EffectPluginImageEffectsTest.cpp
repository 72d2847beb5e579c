// The image effects through the loaded module: a click sends the effect's setting, the
// model's selection notifications set the boxes, its enable notifications grey out the
// negative box and hide the mirror box.

#include "support/CaseName.h"
#include "support/HostFixture.h"
#include "support/Printers.h"

#include "zelk/XUL/CheckBox.h"

#include <gtest/gtest.h>

#include <string>

using Zelk::XUL::CheckBox;

namespace {

// Ties a check box to its model setting. `box` is the control name that is looked up and clicked,
// `setting` is the model key, and `on` is the value sent when the box gets checked; "None" is the
// value for off in all three effects.
struct Effect {
    const char* box;
    const char* setting;
    const char* on;
};

const Effect rotate180{"chk_EffRot180Deg", "Rotate180", "Rotate180"};
// The only effect whose setting and value differ: the key is NegativeImage, the value Negative.
// Swapping the two would still look right for the other effects.
const Effect negative{"ePTKWPageNegativeImage", "NegativeImage", "Negative"};
const Effect mirror{"ePTKWPageMirrorImage", "MirrorImage", "MirrorImage"};

class ImageEffectsTest : public Testing::HostFixture {
protected:
    // The model starts with every effect at `start`.
    void loadWith(const char* start) {
        // The values go in before the module loads, so that the boxes can take their first state
        // from the model. All three settings get the same string, even one that belongs to another
        // effect: with "Negative", MirrorImage holds "Negative" too. The table tests therefore
        // look only at the box of their own case.
        for (const Effect* effect : {&rotate180, &negative, &mirror})
            setModelValue(effect->setting, start);
        load(EFFECT_MODULE_PATH);
        // Reading the transcript also empties it. Dropping the lines from loading lets each test
        // compare the whole text that its own steps produce.
        transcript();
    }
    // Call only after loadWith, because the control is looked up by name and dereferenced at once.
    CheckBox& box(const Effect& effect) { return *control<CheckBox>(effect.box); }
};

// ---- Clicks ----------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    Effect effect;
    const char* start;
    const char* sent;
};

const ClickCase clicks[] = {
    {"rotation on", rotate180, "None", "Rotate180"},
    {"rotation off", rotate180, "Rotate180", "None"},
    {"negative on", negative, "None", "Negative"},
    {"negative off", negative, "Negative", "None"},
    {"mirror on", mirror, "None", "MirrorImage"},
    {"mirror off", mirror, "MirrorImage", "None"},
};

class ImageEffectClickTest : public ImageEffectsTest,
                             public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ImageEffectClickTest, SendsTheEffectAndFollowsTheModel) {
    const ClickCase& c = GetParam();
    loadWith(c.start);
    const bool startChecked = std::string(c.start) != "None";
    // Stops the case here if the start state is wrong, since a toggle from the wrong state would
    // send the opposite value.
    ASSERT_EQ(box(c.effect).isChecked(), startChecked);

    host().toggle(wide(c.effect.box));
    const std::string pair = std::string(c.effect.setting) + "=\"" + c.sent + "\"";
    // The text must match in full, so a second send or a missing notification fails the case. For
    // "negative on" the pair is NegativeImage="Negative", first in the send line and then in the
    // notification that answers it.
    EXPECT_EQ(transcript(), "> toggle " + std::string(c.effect.box) + "\n" +
                                "  send(false, true) " + pair + "\n" + "  notify selection " +
                                pair + "\n");
    EXPECT_EQ(modelValue(c.effect.setting), c.sent);
    EXPECT_EQ(box(c.effect).isChecked(), !startChecked);
}

INSTANTIATE_TEST_SUITE_P(ImageEffects, ImageEffectClickTest, ::testing::ValuesIn(clicks),
                         Testing::caseName<ClickCase>);

// ---- Selection notifications -----------------------------------------------------------

struct SelectionCase {
    const char* name;
    Effect effect;
    const char* start;
    const char* value;
    bool checked;
};

// "None" unchecks, an empty value leaves the box as it was, and other text checks it, as "Upside
// down" does for the rotation. For the rotation, the empty value is tried from both start states,
// because one alone could not tell keeping the state from forcing it.
const SelectionCase selections[] = {
    {"rotation on", rotate180, "None", "Rotate180", true},
    {"rotation off", rotate180, "Rotate180", "None", false},
    {"rotation by any other value", rotate180, "None", "Upside down", true},
    {"rotation empty keeps on", rotate180, "Rotate180", "", true},
    {"rotation empty keeps off", rotate180, "None", "", false},
    {"negative on", negative, "None", "Negative", true},
    {"negative off", negative, "Negative", "None", false},
    {"negative empty keeps on", negative, "Negative", "", true},
    {"mirror on", mirror, "None", "MirrorImage", true},
    {"mirror off", mirror, "MirrorImage", "None", false},
    {"mirror empty keeps off", mirror, "None", "", false},
};

class ImageEffectSelectionTest : public ImageEffectsTest,
                                 public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ImageEffectSelectionTest, SetsTheBoxWithoutSendingBack) {
    const SelectionCase& c = GetParam();
    loadWith(c.start);
    setModelValue(c.effect.setting, c.value);
    // The changed value reaches the module only with this call. The expected text has no send
    // line, so a box that is set by a notification must not report back to the model.
    host().announce();
    EXPECT_EQ(transcript(), "> announce\n  notify selection " + std::string(c.effect.setting) +
                                "=\"" + c.value + "\"\n");
    EXPECT_EQ(box(c.effect).isChecked(), c.checked);
}

INSTANTIATE_TEST_SUITE_P(ImageEffects, ImageEffectSelectionTest, ::testing::ValuesIn(selections),
                         Testing::caseName<SelectionCase>);

// ---- Enable notifications --------------------------------------------------------------

struct EnableCase {
    const char* name;
    Effect effect;
    // The value that the notification is about. It takes effect only when it equals the effect's
    // `on` value: "None" for the negative box and "Negative" for the mirror box change nothing.
    const char* option;
    bool enabled;
    const char* start;
    bool checked;
    bool boxEnabled;
    bool visible;
};

// Disabling acts differently on each box. Negative goes from checked to unchecked and greyed out
// but stays visible; mirror is hidden but stays checked and enabled; rotation ignores the
// notification.
const EnableCase enables[] = {
    {"negative disabled", negative, "Negative", false, "Negative", false, false, true},
    {"negative other option", negative, "None", false, "Negative", true, true, true},
    {"negative enabled", negative, "Negative", true, "None", false, true, true},
    {"mirror disabled", mirror, "MirrorImage", false, "MirrorImage", true, true, false},
    {"mirror other option", mirror, "Negative", false, "MirrorImage", true, true, true},
    {"mirror enabled", mirror, "MirrorImage", true, "MirrorImage", true, true, true},
    {"rotation disabled", rotate180, "Rotate180", false, "Rotate180", true, true, true},
};

class ImageEffectEnableTest : public ImageEffectsTest,
                              public ::testing::WithParamInterface<EnableCase> {};

TEST_P(ImageEffectEnableTest, ChangesTheBoxOnlyForItsOption) {
    const EnableCase& c = GetParam();
    loadWith(c.start);
    setEnableState(c.effect.setting, c.option, c.enabled);
    host().announce();
    // Also proves that unchecking the negative box on disable sends nothing to the model, since
    // only the notification is expected.
    EXPECT_EQ(transcript(), "> announce\n  notify enable " + std::string(c.effect.setting) +
                                " option=\"" + c.option +
                                "\" enabled=" + (c.enabled ? "true" : "false") + "\n");
    EXPECT_EQ(box(c.effect).isChecked(), c.checked);
    EXPECT_EQ(box(c.effect).isEnabled(), c.boxEnabled);
    EXPECT_EQ(box(c.effect).isVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(ImageEffects, ImageEffectEnableTest, ::testing::ValuesIn(enables),
                         Testing::caseName<EnableCase>);

// The two boxes differ when their effect comes back: the negative box was unchecked when it
// was greyed out, the mirror box kept its state while hidden.
TEST_F(ImageEffectsTest, EffectsComeBackAsTheyWereLeft) {
    loadWith("None");
    for (const Effect* effect : {&negative, &mirror})
        host().toggle(wide(effect->box));
    // Disables both effects first and then enables them, with an announcement in each round so
    // that the module sees both states and not just the last one.
    for (bool enabled : {false, true}) {
        setEnableState("NegativeImage", "Negative", enabled);
        setEnableState("MirrorImage", "MirrorImage", enabled);
        host().announce();
    }
    // Enabling lifts the grey state but does not restore the check mark that was lost on
    // disabling.
    EXPECT_FALSE(box(negative).isChecked());
    EXPECT_TRUE(box(negative).isEnabled());
    EXPECT_TRUE(box(mirror).isChecked());
    EXPECT_TRUE(box(mirror).isEnabled());
    EXPECT_TRUE(box(mirror).isVisible());
    // The value sent by the click is still in the model, in step with the box that stayed checked
    // while hidden.
    EXPECT_EQ(modelValue("MirrorImage"), "MirrorImage");
}

} // namespace
