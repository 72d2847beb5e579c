#include "zelk/XUL/GUI.h"

#include "XUL/Message.h"
#include "XUL/PageLoader.h"
#include "XUL/StateText.h"
#include "zelk/Image.h"
#include "zelk/Text.h"
#include "zelk/XUL/ListControl.h"
#include "zelk/XUL/ListData.h"
#include "zelk/XUL/ListItem.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TabPanel.h"

namespace Zelk::XUL {

namespace {

void collect(const SmartPtr<Visible>& element, Vector<SmartPtr<Visible>>& out) {
    out.push_back(element);
    for (const SmartPtr<Visible>& child : element->getChildren())
        collect(child, out);
}

// One line per entry of a combo box or list box, for the full dump.
void describeEntries(const ListControl& list, int depth, const Services::StringTable* strings,
                     String& out) {
    const ListData& data = *list.getListData();
    for (int i = 0; i < data.getCount(); ++i) {
        const ListItem& item = data.getItem(i);
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += "entry";
        StateText::appendField(out, "index", static_cast<long long>(i));
        StateText::appendTextField(out, "value", item.getValue());
        StateText::appendTextField(out, "label", item.getLabel());
        StateText::appendShown(out, item.getLabel(), strings);
        if (i == data.getSelectedIndex())
            out += " selected";
        if (item.isHidden())
            out += " hidden";
        if (item.getImage())
            StateText::appendTextField(out, "image", item.getImage()->getName());
        out.push_back('\n');
    }
}

// `strings` is null for the plain dump.
void describeTree(const Visible& element, int depth, const Services::StringTable* strings,
                  String& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += element.describe(strings);
    out.push_back('\n');
    if (strings)
        if (const auto* list = dynamic_cast<const ListControl*>(&element))
            describeEntries(*list, depth + 1, strings, out);
    for (const SmartPtr<Visible>& child : element.getChildren())
        describeTree(*child, depth + 1, strings, out);
}

String narrow(const WString& text) {
    return toNarrow(text);
}

} // namespace

GUI::GUI(SmartPtr<Services::Library> library)
    : library(std::move(library)) {
    adoptRoot(makeCounted<TabPanel>());
}

GUI::GUI(SmartPtr<Services::Library> library, SmartPtr<Visible> element)
    : library(std::move(library)) {
    adoptRoot(std::move(element));
}

GUI::~GUI() {
    // The plug-in may keep the root beyond its GUI; it must not point back.
    if (root)
        root->gui = nullptr;
}

void GUI::adoptRoot(SmartPtr<Visible> element) {
    root = std::move(element);
    root->gui = this;
}

SmartPtr<Visible> GUI::addPage(const WString& url) {
    SmartPtr<TabPanel> panel = checkedCast<TabPanel>(root);
    if (!panel) {
        report(narrow(url) + ": cannot be added as a tab page: this GUI holds the dialog " +
               narrow(getUrl()));
        return SmartPtr<Visible>();
    }
    try {
        Page page;
        page.url = url;
        page.root = PageLoader(*library, url).load(PageLoader::Root::page, page.ids);
        panel->appendChild(page.root);
        pages.push_back(std::move(page));
        return pages.back().root;
    } catch (const Exception& error) {
        report(error);
        return SmartPtr<Visible>();
    }
}

SmartPtr<Visible> GUI::getElement(const WString& id) const {
    if (id.empty())
        return SmartPtr<Visible>();
    for (const Page& page : pages) {
        if (Visible* found = PageLoader::find(page.ids, std::wstring_view(id.data(), id.size())))
            return SmartPtr<Visible>(found);
    }
    return SmartPtr<Visible>();
}

SmartPtr<GUI> GUI::openDialog(const WString& url) {
    try {
        Page page;
        page.url = url;
        page.root = PageLoader(*library, url).load(PageLoader::Root::dialog, page.ids);
        SmartPtr<GUI> dialog = makeCounted<GUI>(library, page.root);
        dialog->pages.push_back(std::move(page));
        dialog->modalDriver = modalDriver;
        dialog->errorReporter = errorReporter;
        return dialog;
    } catch (const Exception& error) {
        report(error);
        return SmartPtr<GUI>();
    }
}

void GUI::showModal() {
    SmartPtr<GUI> self(this);
    if (state == State::open) {
        report(narrow(getUrl()) + ": shown again while its modal run is still going on");
        return;
    }
    state = State::open;
    accepted = false;
    if (!modalDriver) {
        report(narrow(getUrl()) + ": no modal driver is installed to run the page; cancelled");
        closeByHost();
        return;
    }
    try {
        modalDriver->runModal(self);
    } catch (...) {
        if (state == State::open)
            closeByHost();
        throw;
    }
    if (state == State::open) {
        report(narrow(getUrl()) +
               ": the modal driver returned with the page still open; cancelled");
        closeByHost();
    }
}

WString GUI::getUrl() const {
    return pages.empty() ? WString() : pages.front().url;
}

Vector<WString> GUI::getPageUrls() const {
    Vector<WString> urls;
    for (const Page& page : pages)
        urls.push_back(page.url);
    return urls;
}

Vector<SmartPtr<Visible>> GUI::getControls() const {
    Vector<SmartPtr<Visible>> controls;
    collect(root, controls);
    return controls;
}

String GUI::describe(Dump dump) const {
    // A GUI without a library has nothing to translate through; the entries still show.
    static const Services::StringTable noStrings;
    const Services::StringTable* strings = nullptr;
    if (dump == Dump::full)
        strings =
            library && library->getStringTable() ? library->getStringTable().get() : &noStrings;
    String out;
    describeTree(*root, 0, strings, out);
    return out;
}

void GUI::closeByHost() {
    // The page closes even when a cancel slot throws.
    struct Closer {
        GUI& gui;
        ~Closer() {
            if (gui.state != State::closed)
                gui.endModal(false);
        }
    } closer{*this};
    if (SmartPtr<SubDialog> dialog = checkedCast<SubDialog>(root))
        dialog->cancel(true);
}

void GUI::endModal(bool accept) {
    state = State::closed;
    accepted = accept;
}

void GUI::report(const String& message) {
    lastError = message;
    if (errorReporter)
        errorReporter->report(message);
}

void GUI::report(const std::exception& error) {
    report(String(error.what()));
}

} // namespace Zelk::XUL
