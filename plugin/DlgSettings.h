#pragma once

#include "zelk/File.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

#include <random>

class UIHost;

namespace Zelk::XUL {

// One user-editable list of settings records (the watermarks, the security-pattern styles),
// kept in a file of the user's folder that is made from a chrome default on first use.
// Records are children of the root keyed by their id; each holds text fields, among them
// "label" (the shown name, plain or a "$IDS_...;" key) and "value" (the id again).
//
// Nothing is saved implicitly: every change is followed by an explicit save by the caller.
class DlgSettings : public RefCount {
public:
    // Loads the list at once. A user file that cannot be read or parsed is kept beside its
    // name with the ending ".bad" (".2.bad", ".3.bad" ... when earlier ones are kept) and
    // made anew from the default; a default that cannot be
    // opened leaves the list empty and makes no user file. A refusal of the framework heap
    // throws std::bad_alloc and leaves the user file as it was.
    DlgSettings(SmartPtr<GUI> gui, File settingsFile, WString defaultUrl, UIHost* host);
    ~DlgSettings() override;

    void load();
    // Makes the user folder when it is missing. Throws Zelk::FileError or Zelk::FormatError
    // when the file cannot be written, also when no user folder is set; the file then keeps
    // its previous content.
    void save();

    // Removes the first record whose shown label is `name`; never the record that carries
    // the none label. The caller saves.
    void removeEntry(WString name);
    // Keeps entry 0 of the combo box and appends one entry per labelled record; does
    // nothing for a missing combo box or one of another kind. A refused allocation throws
    // std::bad_alloc and leaves the combo box as it was.
    void fillList(WString comboId);
    // The first record whose field `field` shows the text `text` (both sides translated);
    // Property::invalid() when no record does.
    Property& findEntry(WString field, WString text);
    // The id of the first record shown as `name`; empty when none is. For an empty name: a
    // new id of the form "WM_..." that no record of the list has and that this list has
    // never handed out before.
    String getEntryId(WString name);
    // The none label shows as the empty text; a text beginning with "$" is translated;
    // anything else is shown as it is.
    WString translateLabel(WString label);
    // True when a record other than the none record is shown as `text`.
    bool hasEntry(WString text);
    void setNoneLabel(WString label);
    Property& getRoot();

private:
    enum class Creation { writeUserFile, inMemoryOnly };
    void loadUserFile();
    File freeBadName() const;
    bool hasUserFolder() const;
    // Throws Zelk::FileError when no user folder is set or it cannot be made.
    void makeUserFolder() const;
    void createFromDefault(Creation creation);
    bool holdsId(const String& id) const;
    String makeNewId();

    PropertyManager document;
    File settingsFile;
    WString defaultUrl;
    SmartPtr<GUI> gui;
    UIHost* host;
    WString noneLabel;
    // The list's own generator: new ids must not depend on, or disturb, the C runtime's.
    std::mt19937 idGenerator;
    Vector<String> issuedIds;
};

} // namespace Zelk::XUL
