#include "support/Printers.h"

#include "zelk/Memory.h"
#include "zelk/Property.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

using Zelk::Property;
using Zelk::String;
using Zelk::Value;
using Zelk::WString;

namespace {

// The tree below a node as one line: key=value, children in parentheses, in stored order.
std::string shape(const Property& node) {
    std::string out;
    for (const Property& child : node) {
        if (!out.empty())
            out += ' ';
        out += std::string(child.getKey().begin(), child.getKey().end());
        const String& value = child.getValue().getText();
        if (!value.empty())
            out += "=" + std::string(value.begin(), value.end());
        if (child.getChildCount() > 0)
            out += "(" + shape(child) + ")";
    }
    return out;
}

// A record of the watermark list's shape.
Property record() {
    Property root;
    Property& wm = root["WM_1"];
    wm["label"] = L"Confidential";
    wm["fontsize"] = 36;
    wm["transparency"]["intensity"] = "50";
    return root;
}

TEST(Property, OperatorIndexCreatesMissingChildrenInStoredOrder) {
    Property root;
    root["b"] = "2";
    root[L"a"] = L"1";
    root[String("c")];
    root["b"] = "3";
    EXPECT_EQ(shape(root), "b=3 a=1 c");
    EXPECT_EQ(root.getChildCount(), 3u);

    // Keys are any text; a wide key is the same key as its UTF-8 form.
    root[L"\u00e9t\u00e9"] = "summer";
    EXPECT_TRUE(root.exists("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(root["\xC3\xA9t\xC3\xA9"].getValue(), Value("summer"));
}

TEST(Property, LookupsThatMustNotCreateLeaveTheTreeAlone) {
    Property root = record();
    const Property& constant = root;

    EXPECT_FALSE(root.get("missing").isValid());
    EXPECT_FALSE(constant["missing"].isValid());
    EXPECT_FALSE(constant[L"missing"]["deeper"].isValid());
    EXPECT_FALSE(root.exists("missing"));
    EXPECT_FALSE(root.exists(L"missing"));
    EXPECT_EQ(shape(root), "WM_1(label=Confidential fontsize=36 transparency(intensity=50))");

    EXPECT_TRUE(root.get(L"WM_1").isValid());
    EXPECT_TRUE(root.exists(String("WM_1")));
    EXPECT_EQ(constant["WM_1"]["transparency"]["intensity"].getValue(), Value(50));
}

// Every write to the invalid node is refused; every read gives the defaults; look-ups on it
// give it again. The shared node must stay empty whatever is tried on it.
TEST(Property, TheInvalidNodeRefusesWritesAndReadsAsEmpty) {
    Property root = record();
    Property& none = root.get("nothing");
    ASSERT_FALSE(none.isValid());

    EXPECT_FALSE(none.setValue("x"));
    none = Value("x");
    none = root["WM_1"];
    none["child"] = "y";
    none[L"child"]["grandchild"] = 1;
    EXPECT_FALSE(none.remove("child"));
    EXPECT_FALSE(none.remove(L"child"));

    for (const Property* node : {&none, &Property::invalid(), &root.get("other")}) {
        EXPECT_FALSE(node->isValid());
        EXPECT_TRUE(node->getKey().empty());
        EXPECT_TRUE(node->getValue().isEmpty());
        EXPECT_EQ(node->getChildCount(), 0u);
        EXPECT_TRUE(node->begin() == node->end());
        EXPECT_FALSE(node->exists("child"));
        EXPECT_FALSE(node->get("child").isValid());
    }

    const Property copy = none;
    EXPECT_FALSE(copy.isValid());
    Property moved(std::move(none));
    EXPECT_FALSE(moved.isValid());
    EXPECT_FALSE(moved.setValue("x"));
    EXPECT_EQ(shape(root), "WM_1(label=Confidential fontsize=36 transparency(intensity=50))");
}

TEST(Property, RemoveDestroysOneChildAndKeepsTheOthersInPlace) {
    Property root;
    Property& first = root["first"];
    root["second"]["inner"] = "1";
    Property& third = root["third"];

    EXPECT_TRUE(root.remove("second"));
    EXPECT_FALSE(root.remove("second"));
    EXPECT_FALSE(root.exists("second"));
    EXPECT_TRUE(root.remove(L"first"));
    EXPECT_EQ(shape(root), "third");

    // A reference to a sibling outlives the removal (ASan would see a dangling one).
    third = "kept";
    EXPECT_EQ(shape(root), "third=kept");
    (void)first;

    // A removed key can come back; it is then the last child.
    root["first"];
    EXPECT_EQ(shape(root), "third=kept first");
}

// A taken child comes back at its own place and is found again, in a short list searched
// directly and in a long one behind its index; one never restored is destroyed (ASan).
TEST(Property, TakeAndRestorePutTheChildBackAtItsPlace) {
    for (const int count : {3, 40}) {
        SCOPED_TRACE(count);
        Property root;
        for (int i = 0; i < count; ++i)
            root["k" + std::to_string(i)]["inner"] = std::to_string(i).c_str();
        const std::string before = shape(root);
        ASSERT_TRUE(root.exists("k1"));

        Property::Taken taken = root.take("k1");
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken.get()->getKey(), String("k1"));
        EXPECT_FALSE(root.exists("k1"));
        EXPECT_EQ(root.getChildCount(), static_cast<std::size_t>(count - 1));
        EXPECT_TRUE(root.restore(taken));
        EXPECT_FALSE(taken);
        EXPECT_EQ(shape(root), before);
        EXPECT_EQ(String(root.get("k1")["inner"].getValue().getText()), String("1"));

        // Nothing to take, nothing to put back; a child of another node is refused.
        EXPECT_FALSE(root.take(L"missing"));
        Property::Taken empty;
        EXPECT_FALSE(root.restore(empty));
        Property other;
        other["k1"];
        Property::Taken foreign = other.take("k1");
        EXPECT_FALSE(root.restore(foreign));
        EXPECT_TRUE(foreign);

        // A key that came back while the child was out keeps its place; the taken one goes.
        Property::Taken again = root.take("k2");
        root["k2"] = "new";
        EXPECT_FALSE(root.restore(again));
        EXPECT_EQ(String(root.get("k2").getValue().getText()), String("new"));
    }
}

TEST(Property, NodeToNodeAssignmentCopiesDeeplyAndKeepsTheKey) {
    Property root = record();
    Property& copy = root["copy"];
    copy["old"] = "gone";
    copy = root["WM_1"];
    EXPECT_EQ(copy.getKey(), String("copy"));
    EXPECT_EQ(shape(copy), "label=Confidential fontsize=36 transparency(intensity=50)");

    // The copy shares nothing with its source.
    root["WM_1"]["transparency"]["intensity"] = "10";
    root["WM_1"].remove("label");
    EXPECT_EQ(shape(copy), "label=Confidential fontsize=36 transparency(intensity=50)");

    // A copy of a missing node empties the target.
    copy = root.get("missing");
    EXPECT_TRUE(copy.isValid());
    EXPECT_EQ(copy.getChildCount(), 0u);
    EXPECT_TRUE(copy.getValue().isEmpty());
}

TEST(Property, AssignmentFromItselfAnAncestorOrADescendantIsSafe) {
    Property root = record();
    Property& wm = root["WM_1"];
    wm = wm;
    EXPECT_EQ(shape(root), "WM_1(label=Confidential fontsize=36 transparency(intensity=50))");

    // The node becomes a copy of the tree it lived in, as the tree was before.
    Property& transparency = wm["transparency"];
    transparency = root;
    EXPECT_EQ(shape(root), "WM_1(label=Confidential fontsize=36 "
                           "transparency(WM_1(label=Confidential fontsize=36 "
                           "transparency(intensity=50))))");

    // The tree becomes a copy of one of its own descendants, which is destroyed with it.
    root = root["WM_1"]["transparency"]["WM_1"];
    EXPECT_EQ(shape(root), "label=Confidential fontsize=36 transparency(intensity=50)");
}

// An assignment that runs out of memory must leave the target as it was, and leak nothing.
TEST(Property, AssignmentThatRunsOutOfMemoryChangesNothing) {
    const Property source = record();
    Property target;
    target["keep"] = "me";
    Zelk::failNextAllocations(1);
    EXPECT_THROW(target["keep"] = source, std::bad_alloc);
    Zelk::failNextAllocations(0);
    EXPECT_EQ(shape(target), "keep=me");
}

TEST(Property, ManyChildrenAreFoundRemovedAndAddedAgain) {
    Property root;
    for (int i = 0; i < 2000; ++i)
        root[std::to_string(i)] = i;
    for (int i = 0; i < 2000; i += 3)
        ASSERT_TRUE(root.remove(std::to_string(i)));
    for (int i = 0; i < 2000; ++i) {
        const std::string key = std::to_string(i);
        ASSERT_EQ(root.exists(key), i % 3 != 0) << key;
        if (i % 3 != 0) {
            ASSERT_EQ(root.get(key).getValue(), Value(i));
        }
    }
    root["0"] = "back";
    EXPECT_EQ(root.getChildCount(), 1334u);
    EXPECT_EQ(root.begin()->getKey(), String("1"));
    String last;
    for (const Property& child : root)
        last = child.getKey();
    EXPECT_EQ(last, String("0"));
}

TEST(Property, IteratorsSurviveChildrenAddedDuringTheVisit) {
    Property root;
    root["a"];
    root["b"];
    std::string visited;
    for (auto it = root.begin(); it != root.end(); ++it) {
        visited += std::string(it->getKey().begin(), it->getKey().end());
        if (root.getChildCount() < 40)
            for (int i = 0; i < 20; ++i)
                root["n" + std::to_string(i)];
    }
    EXPECT_EQ(visited.substr(0, 5), "abn0n");
    EXPECT_EQ(root.getChildCount(), 22u);
}

TEST(Property, CopiesAndMovesOfWholeTrees) {
    const Property original = record();
    Property copy = original;
    copy["WM_1"]["label"] = "changed";
    EXPECT_EQ(shape(original), "WM_1(label=Confidential fontsize=36 transparency(intensity=50))");

    Property moved(std::move(copy));
    EXPECT_EQ(shape(moved), "WM_1(label=changed fontsize=36 transparency(intensity=50))");
    EXPECT_EQ(copy.getChildCount(), 0u);
    EXPECT_TRUE(copy.isValid());
}

} // namespace
