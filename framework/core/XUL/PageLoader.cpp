#include "XUL/PageLoader.h"

// Sections:
//   [rules]    the elements and attributes of the format
//   [builder]  one pass over the parsed document: checks and builds at once
//   [loader]   reading the page and handing it to the builder

#include "XUL/Message.h"
#include "Zelk/Xml.h"
#include "zelk/Colour.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DefaultListData.h"
#include "zelk/XUL/IntegerTextBox.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/RadioButton.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/WMPreview.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace Zelk::XUL {

// ---- [rules] -------------------------------------------------------------------------------

namespace {

enum Attribute : unsigned {
    attrId,
    attrLabel,
    attrDisabled,
    attrHidden,
    attrChecked,
    attrValue,
    attrSelected,
    attrImage,
    attrMaxLength,
    attrMin,
    attrMax,
    attrPosition,
    attrSrc,
    attrColour,
    attrStrings,
    attrButtons,
    attributeCount
};

constexpr std::string_view attributeNames[attributeCount] = {
    "id",        "label", "disabled", "hidden",   "checked", "value",  "selected", "image",
    "maxlength", "min",   "max",      "position", "src",     "colour", "strings",  "buttons"};

constexpr unsigned bit(Attribute attribute) {
    return 1u << attribute;
}

constexpr unsigned common = bit(attrId) | bit(attrLabel) | bit(attrDisabled) | bit(attrHidden);

enum class Kind {
    page,
    dialog,
    box,
    description,
    label,
    button,
    checkbox,
    radiogroup,
    radio,
    combobox,
    listbox,
    entry,
    textbox,
    integertextbox,
    scrollbar,
    image,
    menuitem,
    colorpicker,
    wmpreview
};

// What an element may hold.
enum class Content { nothing, controls, entries, menuItems };

struct Rule {
    const char* name;
    Kind kind;
    unsigned attributes;
    Content content;
};

constexpr Rule rules[] = {
    {"page", Kind::page, common | bit(attrStrings), Content::controls},
    {"dialog", Kind::dialog, common | bit(attrStrings) | bit(attrButtons), Content::controls},
    {"box", Kind::box, common, Content::controls},
    {"description", Kind::description, common, Content::nothing},
    {"label", Kind::label, common, Content::nothing},
    {"button", Kind::button, common, Content::nothing},
    {"checkbox", Kind::checkbox, common | bit(attrChecked), Content::nothing},
    {"radiogroup", Kind::radiogroup, common, Content::controls},
    {"radio", Kind::radio, common | bit(attrChecked), Content::nothing},
    {"combobox", Kind::combobox, common, Content::entries},
    {"listbox", Kind::listbox, common, Content::entries},
    {"entry", Kind::entry,
     bit(attrId) | bit(attrLabel) | bit(attrValue) | bit(attrHidden) | bit(attrSelected) |
         bit(attrImage),
     Content::nothing},
    {"textbox", Kind::textbox, common | bit(attrValue) | bit(attrMaxLength), Content::nothing},
    {"integertextbox", Kind::integertextbox, common | bit(attrValue) | bit(attrMaxLength),
     Content::nothing},
    {"scrollbar", Kind::scrollbar, common | bit(attrMin) | bit(attrMax) | bit(attrPosition),
     Content::nothing},
    {"image", Kind::image, common | bit(attrSrc), Content::menuItems},
    {"menuitem", Kind::menuitem, bit(attrId) | bit(attrLabel) | bit(attrValue), Content::nothing},
    {"colorpicker", Kind::colorpicker, common | bit(attrColour), Content::nothing},
    {"wmpreview", Kind::wmpreview, common, Content::nothing},
};

// Loading costs a few lookups per element; the first letter rules most names out cheaply.
const Rule* findRule(const char* name) {
    for (const Rule& rule : rules)
        if (rule.name[0] == name[0] && std::strcmp(rule.name, name) == 0)
            return &rule;
    return nullptr;
}

int findAttribute(std::string_view name) {
    for (unsigned i = 0; i < attributeCount; ++i)
        if (attributeNames[i].size() == name.size() && attributeNames[i][0] == name[0] &&
            attributeNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool isNamespaceDeclaration(std::string_view name) {
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// Page texts are mostly ASCII, which widens byte by byte in one pass.
WString wide(const char* text) {
    const std::size_t length = std::strlen(text);
    WString out(length, L'\0');
    wchar_t* to = out.data();
    unsigned char seen = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        seen |= c;
        to[i] = static_cast<wchar_t>(c);
    }
    if (seen >= 0x80)
        return toWide(std::string_view(text, length));
    return out;
}

} // namespace

// ---- [builder] -----------------------------------------------------------------------------

class PageLoader::Builder {
public:
    Builder(Services::Library& library, const WString& url, std::string_view bytes, IdIndex& ids)
        : library(library)
        , source(Message::plain(toNarrow(url)))
        , bytes(bytes)
        , ids(ids) {}

    SmartPtr<Visible> build(pugi::xml_node node, Root expected) {
        const Rule* rule = findRule(node.name());
        if (!rule || (rule->kind != Kind::page && rule->kind != Kind::dialog))
            fail(node, "the root element must be <page> or <dialog>");
        if (expected == Root::page && rule->kind != Kind::page)
            fail(node, "a tab page needs the root element <page>; this is a dialog page");
        if (expected == Root::dialog && rule->kind != Kind::dialog)
            fail(node, "a dialog needs the root element <dialog>; this is a tab page");
        seen.reserve(64);
        Values values{};
        readAttributes(node, *rule, values);
        WString id = readId(node, values);
        SmartPtr<Visible> root;
        if (rule->kind == Kind::page) {
            root = makeCounted<Visible>("page", std::move(id));
        } else {
            bool ok = true, cancel = true, help = true;
            if (values[attrButtons])
                readButtons(node, values[attrButtons], ok, cancel, help);
            SmartPtr<SubDialog> dialog = makeCounted<SubDialog>(std::move(id), ok, cancel, help);
            for (const SmartPtr<Visible>& button : dialog->getChildren())
                reserve(*button);
            root = dialog;
        }
        index(node, *root);
        applyCommon(node, *root, values);
        buildChildren(node, *rule, *root, nullptr);
        checkIds();
        if (values[attrStrings])
            addStrings(node, values[attrStrings]);
        return root;
    }

private:
    using Values = const char* [attributeCount];

    // A control with an id, in page order.
    struct Seen {
        std::wstring_view id;
        Visible* control;
        pugi::xml_node node; // empty for the dialog's own buttons
        std::size_t order;
    };

    // The radio group being built: one checked radio at most.
    struct Group {
        pugi::xml_node checked;
    };

    SmartPtr<Visible> buildControl(pugi::xml_node node, const Rule& rule, Group* group) {
        Values values{};
        readAttributes(node, rule, values);
        WString id = readId(node, values);
        SmartPtr<Visible> control;
        Group inner;
        switch (rule.kind) {
        case Kind::box:
        case Kind::description:
            control = makeCounted<Visible>(rule.name, std::move(id));
            break;
        case Kind::radiogroup:
            control = makeCounted<Visible>(rule.name, std::move(id));
            group = &inner;
            break;
        case Kind::label:
            control = makeCounted<Label>(std::move(id));
            break;
        case Kind::button:
            control = makeCounted<Button>(std::move(id));
            break;
        case Kind::checkbox: {
            SmartPtr<CheckBox> box = makeCounted<CheckBox>(std::move(id));
            if (values[attrChecked])
                box->setChecked(readFlag(node, attrChecked, values[attrChecked]));
            control = box;
            break;
        }
        case Kind::radio: {
            if (!group)
                fail(node, "a radio must stand inside a <radiogroup>");
            SmartPtr<RadioButton> radio = makeCounted<RadioButton>(std::move(id));
            if (values[attrChecked] && readFlag(node, attrChecked, values[attrChecked])) {
                if (group->checked)
                    fail(node, "a second checked radio in its radiogroup (the first is " +
                                   describe(group->checked) + " on line " +
                                   std::to_string(lineOf(group->checked)) + ")");
                group->checked = node;
                radio->setChecked(true);
            }
            control = radio;
            break;
        }
        case Kind::combobox:
            control = makeCounted<ComboBox>(std::move(id));
            break;
        case Kind::listbox:
            control = makeCounted<ListBox>(std::move(id));
            break;
        case Kind::textbox:
        case Kind::integertextbox: {
            SmartPtr<TextBox> box;
            if (rule.kind == Kind::textbox)
                box = makeCounted<TextBox>(std::move(id));
            else
                box = makeCounted<IntegerTextBox>(std::move(id));
            if (values[attrMaxLength])
                box->setMaxLength(readInteger(node, attrMaxLength, values[attrMaxLength], 0));
            if (values[attrValue])
                box->storeText(wide(values[attrValue]));
            control = box;
            break;
        }
        case Kind::scrollbar:
            control = buildScrollBar(node, std::move(id), values);
            break;
        case Kind::image: {
            SmartPtr<StaticImage> image = makeCounted<StaticImage>(std::move(id));
            if (values[attrSrc]) {
                image->source = wide(values[attrSrc]);
                image->setImage(loadImage(node, attrSrc, values[attrSrc]));
            }
            control = image;
            break;
        }
        case Kind::colorpicker: {
            SmartPtr<ColorPicker> picker = makeCounted<ColorPicker>(std::move(id));
            if (values[attrColour]) {
                const String text(values[attrColour]);
                if (!Colour::isColourText(text))
                    failValue(node, attrColour, values[attrColour], "a colour \"#RRGGBB\"");
                picker->setColour(Colour(text));
            }
            control = picker;
            break;
        }
        case Kind::wmpreview:
            control = makeCounted<WMPreview>(std::move(id));
            break;
        case Kind::page:
        case Kind::dialog:
        case Kind::entry:
        case Kind::menuitem:
            fail(node, "this element cannot stand here");
        }
        index(node, *control);
        applyCommon(node, *control, values);
        buildChildren(node, rule, *control, group);
        return control;
    }

    SmartPtr<Visible> buildScrollBar(pugi::xml_node node, WString id, const Values& values) {
        SmartPtr<ScrollBar> bar = makeCounted<ScrollBar>(std::move(id));
        const int minimum =
            values[attrMin] ? readInteger(node, attrMin, values[attrMin], limitLow) : 0;
        const int maximum =
            values[attrMax] ? readInteger(node, attrMax, values[attrMax], limitLow) : 100;
        if (minimum > maximum)
            fail(node, "min " + std::to_string(minimum) + " is greater than max " +
                           std::to_string(maximum));
        bar->setRange(minimum, maximum);
        if (values[attrPosition]) {
            const int position = readInteger(node, attrPosition, values[attrPosition], limitLow);
            if (position < minimum || position > maximum)
                fail(node, "position " + std::to_string(position) + " lies outside min..max " +
                               std::to_string(minimum) + ".." + std::to_string(maximum));
            bar->setPosition(position);
        }
        return bar;
    }

    void buildChildren(pugi::xml_node node, const Rule& rule, Visible& parent, Group* group) {
        bool selectedSeen = false;
        if (rule.content == Content::entries) {
            int count = 0;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
                ++count;
            static_cast<DefaultListData&>(*static_cast<ListControl&>(parent).getListData())
                .reserve(count);
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata)
                fail(node, "text is not allowed inside an element; texts go in the label "
                           "attribute");
            if (type != pugi::node_element)
                continue;
            const Rule* childRule = findRule(child.name());
            if (!childRule)
                fail(child, "unknown element");
            switch (rule.content) {
            case Content::nothing:
                fail(child, "<" + std::string(rule.name) + "> cannot hold elements");
            case Content::entries:
                if (childRule->kind != Kind::entry)
                    fail(child, "<" + std::string(rule.name) + "> holds only <entry> elements");
                buildEntry(child, *childRule, static_cast<ListControl&>(parent), selectedSeen);
                continue;
            case Content::menuItems:
                if (childRule->kind != Kind::menuitem)
                    fail(child, "<image> holds only <menuitem> elements");
                buildMenuItem(child, *childRule, static_cast<StaticImage&>(parent));
                continue;
            case Content::controls:
                if (childRule->kind == Kind::entry)
                    fail(child, "an <entry> belongs inside a <combobox> or <listbox>");
                if (childRule->kind == Kind::menuitem)
                    fail(child, "a <menuitem> belongs inside an <image>");
                if (childRule->kind == Kind::page || childRule->kind == Kind::dialog)
                    fail(child, "a page root cannot stand inside a page");
                parent.appendChild(buildControl(child, *childRule, group));
                continue;
            }
        }
        // A combo box always shows an entry: the first when the page marks none.
        if (rule.kind == Kind::combobox && !selectedSeen) {
            ListData& list = *static_cast<ListControl&>(parent).getListData();
            if (list.getCount() > 0)
                list.select(0);
        }
    }

    void buildEntry(pugi::xml_node node, const Rule& rule, ListControl& list, bool& selectedSeen) {
        Values values{};
        readAttributes(node, rule, values);
        readId(node, values);
        DefaultListItem item(values[attrLabel] ? wide(values[attrLabel]) : WString(),
                             values[attrValue] ? wide(values[attrValue]) : WString());
        if (values[attrImage])
            item.setImage(loadImage(node, attrImage, values[attrImage]));
        if (values[attrHidden])
            item.setHidden(readFlag(node, attrHidden, values[attrHidden]));
        auto& data = static_cast<DefaultListData&>(*list.getListData());
        data.pushBack(std::move(item));
        if (values[attrSelected] && readFlag(node, attrSelected, values[attrSelected])) {
            if (selectedSeen)
                fail(node, "a second selected entry in its list");
            selectedSeen = true;
            data.select(data.getCount() - 1);
        }
        buildChildren(node, rule, list, nullptr);
    }

    void buildMenuItem(pugi::xml_node node, const Rule& rule, StaticImage& image) {
        Values values{};
        readAttributes(node, rule, values);
        readId(node, values);
        // A menu item's value is its id unless it gives one.
        const char* value = values[attrValue] ? values[attrValue] : values[attrId];
        image.menu->addEntry(values[attrLabel] ? wide(values[attrLabel]) : WString(),
                             value ? wide(value) : WString());
        buildChildren(node, rule, image, nullptr);
    }

    // ---- attributes

    void readAttributes(pugi::xml_node node, const Rule& rule, Values& values) const {
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const std::string_view name = attribute.name();
            const int found = findAttribute(name);
            if (found < 0 || !(rule.attributes & (1u << found))) {
                if (isNamespaceDeclaration(name))
                    continue;
                fail(node, "unknown attribute " + std::string(name));
            }
            if (values[found])
                fail(node, "the attribute " + std::string(name) + " is given twice");
            values[found] = attribute.value();
        }
    }

    WString readId(pugi::xml_node node, const Values& values) const {
        if (!values[attrId])
            return WString();
        if (!*values[attrId])
            fail(node, "an empty id");
        return wide(values[attrId]);
    }

    void applyCommon(pugi::xml_node node, Visible& control, const Values& values) const {
        if (values[attrLabel])
            control.setLabel(wide(values[attrLabel]));
        if (values[attrDisabled] && readFlag(node, attrDisabled, values[attrDisabled]))
            control.disable();
        if (values[attrHidden] && readFlag(node, attrHidden, values[attrHidden]))
            control.hide();
    }

    void readButtons(pugi::xml_node node, const char* text, bool& ok, bool& cancel, bool& help) {
        ok = cancel = help = false;
        std::string_view rest(text);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string_view word = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            while (!word.empty() && word.front() == ' ')
                word.remove_prefix(1);
            while (!word.empty() && word.back() == ' ')
                word.remove_suffix(1);
            bool* flag = word == "ok"       ? &ok
                         : word == "cancel" ? &cancel
                         : word == "help"   ? &help
                                            : nullptr;
            if (!flag)
                failValue(node, attrButtons, text, "a comma list out of ok, cancel and help");
            if (*flag)
                fail(node, "the button " + std::string(word) + " is named twice in buttons");
            *flag = true;
        }
    }

    bool readFlag(pugi::xml_node node, Attribute attribute, const char* text) const {
        if (std::strcmp(text, "true") == 0)
            return true;
        if (std::strcmp(text, "false") == 0)
            return false;
        failValue(node, attribute, text, "\"true\" or \"false\"");
    }

    static constexpr int limitLow = -1000000000;
    static constexpr int limitHigh = 1000000000;

    // A decimal whole number from `lowest` to a billion, with an optional "-" and nothing else.
    int readInteger(pugi::xml_node node, Attribute attribute, const char* text, int lowest) const {
        const char* at = text;
        const bool negative = *at == '-';
        if (negative)
            ++at;
        long long value = 0;
        if (!*at)
            failValue(node, attribute, text, "a whole number");
        for (; *at; ++at) {
            if (*at < '0' || *at > '9')
                failValue(node, attribute, text, "a whole number");
            value = value * 10 + (*at - '0');
            if (value > limitHigh)
                failValue(node, attribute, text, "a whole number of at most a billion");
        }
        if (negative)
            value = -value;
        if (value < lowest)
            failValue(node, attribute, text,
                      lowest == 0 ? "a whole number of 0 or more" : "a whole number");
        return static_cast<int>(value);
    }

    SmartPtr<Image> loadImage(pugi::xml_node node, Attribute attribute, const char* url) {
        if (!*url)
            failValue(node, attribute, url, "a chrome URL");
        auto found = images.find(url);
        if (found != images.end())
            return found->second;
        // A picture that cannot be loaded leaves the control without one; it is no fault of
        // the page.
        SmartPtr<Image> image = checkedCast<Image>(library.loadImage(String(url)));
        images.emplace(url, image);
        return image;
    }

    void addStrings(pugi::xml_node node, const char* url) {
        if (!*url)
            failValue(node, attrStrings, url, "a chrome URL of a string table");
        const std::string context = source + ": " + describe(node) + ": the string table " +
                                    Message::quoted(std::string_view(url)) + ": ";
        if (library.getStringTable()->hasDefinitionsFrom(String(url)))
            return;
        try {
            library.getStringTable()->addDefinitions(
                library.getResourceLoader()->load(String(url)));
        } catch (const FileError& error) {
            throw FileError(context + error.what());
        } catch (const FormatError& error) {
            throw FormatError(context + error.what());
        }
    }

    // ---- ids

    // The dialog's own buttons hold their ids before any element of the page.
    void reserve(Visible& button) {
        seen.push_back(Seen{view(button.getId()), &button, {}, seen.size()});
    }

    void index(pugi::xml_node node, Visible& control) {
        if (!control.getId().empty())
            seen.push_back(Seen{view(control.getId()), &control, node, seen.size()});
    }

    // Sorts the ids into the index; the first id in page order that an earlier control
    // already holds makes the page fail.
    void checkIds() {
        // Equal ids stay in page order.
        std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
            return a.id != b.id ? a.id < b.id : a.order < b.order;
        });
        const Seen* duplicate = nullptr;
        const Seen* original = nullptr;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            if (seen[i].id != seen[i - 1].id)
                continue;
            if (!duplicate || seen[i].node.offset_debug() < duplicate->node.offset_debug()) {
                duplicate = &seen[i];
                original = &seen[i - 1];
                while (original > seen.data() && (original - 1)->id == original->id)
                    --original;
            }
        }
        if (duplicate) {
            const std::string id = Message::quoted(duplicate->id);
            if (!original->node)
                fail(duplicate->node, "the id " + id + " belongs to the dialog's own " +
                                          Message::plain(toNarrow(WString(duplicate->id))) +
                                          " button");
            fail(duplicate->node, "duplicate id " + id + ": already used by " +
                                      describe(original->node) + " on line " +
                                      std::to_string(lineOf(original->node)));
        }
        ids.reserve(seen.size());
        for (const Seen& entry : seen)
            ids.emplace_back(entry.id, entry.control);
    }

    static std::wstring_view view(const WString& text) {
        return std::wstring_view(text.data(), text.size());
    }

    // ---- errors

    [[noreturn]] void failValue(pugi::xml_node node, Attribute attribute, const char* text,
                                const char* expected) const {
        fail(node, "the attribute " + std::string(attributeNames[attribute]) + "=" +
                       Message::quoted(std::string_view(text)) + " must be " + expected);
    }

    [[noreturn]] void fail(pugi::xml_node node, const std::string& reason) const {
        throw FormatError(source + ": line " + std::to_string(lineOf(node)) + ": " +
                          describe(node) + ": " + reason);
    }

    std::string describe(pugi::xml_node node) const {
        std::string text = "<" + std::string(node.name());
        if (pugi::xml_attribute id = node.attribute("id"))
            text += " id=" + Message::quoted(std::string_view(id.value()));
        return text + ">";
    }

    std::size_t lineOf(pugi::xml_node node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        std::size_t line = 1;
        const std::size_t end =
            offset < 0 ? 0 : std::min(static_cast<std::size_t>(offset), bytes.size());
        for (std::size_t i = 0; i < end; ++i)
            if (bytes[i] == '\n')
                ++line;
        return line;
    }

    Services::Library& library;
    std::string source;
    std::string_view bytes;
    IdIndex& ids;
    Vector<Seen> seen;
    std::unordered_map<std::string, SmartPtr<Image>> images;
};

// ---- [loader] ------------------------------------------------------------------------------

PageLoader::PageLoader(Services::Library& library, WString url)
    : library(library)
    , url(std::move(url)) {}

SmartPtr<Visible> PageLoader::load(Root expected, IdIndex& ids) {
    SmartPtr<Services::Resource> resource = library.getResourceLoader()->load(url);
    if (!resource->isFound())
        throw FileError(Message::plain(toNarrow(url)) +
                        ": cannot open the page: " + Message::plain(resource->getReason()));
    const String& content = resource->getBytes();
    return parse(std::string_view(content.data(), content.size()), expected, ids);
}

SmartPtr<Visible> PageLoader::parse(std::string_view bytes, Root expected, IdIndex& ids) {
    // Line numbers count in the text that the parser saw, after a byte-order mark.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const String name = toNarrow(url);
    pugi::xml_document document;
    Xml::parse(bytes, std::string_view(name.data(), name.size()), document);
    IdIndex found;
    Builder builder(library, url, bytes, found);

    SmartPtr<Visible> root = builder.build(document.document_element(), expected);
    // Handed over only now, so that a refused page leaves nothing behind.
    ids = std::move(found);
    return root;
}

Visible* PageLoader::find(const IdIndex& ids, std::wstring_view id) noexcept {
    auto found = std::lower_bound(ids.begin(), ids.end(), id,
                                  [](const std::pair<std::wstring_view, Visible*>& entry,
                                     std::wstring_view key) { return entry.first < key; });
    return found != ids.end() && found->first == id ? found->second : nullptr;
}

} // namespace Zelk::XUL
