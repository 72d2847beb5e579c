#pragma once

// The overlay source check, apart from the tab so that it can be run on any text: the
// "OverlaySourceFileName" setting comes from profiles and Print Tickets as well as from the
// plug-in, so nothing in it may lead to a file outside the overlay folder.
//
// The setting has two forms. The single form is one full path. The multiple form is a
// sequence of records "path;occurrence$", the occurrence being everything after the first
// ";" of its record; a path that holds ";" or "$" cannot be written in it.

#include "zelk/String.h"

// A name that stays right inside the folder it is joined to: not empty, not "." or "..",
// and without "\", "/" or ":" (so neither a separator, nor a drive, nor a stream name).
bool isPlainFileName(const Zelk::String& name);
bool isPlainFileName(const Zelk::WString& name);

// The text after the last "\" or "/"; the whole text when it holds neither.
Zelk::String baseNameOf(const Zelk::String& path);

struct OverlaySourceRepair {
    enum class Outcome {
        // Every file is where the setting says: nothing to send.
        inPlace,
        // `source` is the text to send: files found again in the overlay folder, records
        // dropped, or a final "$" added.
        repaired,
        // No file is left (single form: found nowhere; multiple form: no record survived):
        // the setting is to be emptied.
        lost,
    };
    Outcome outcome = Outcome::inPlace;
    Zelk::String source;
};

enum class OverlaySourceForm { single, multiple };

// `folder` is the overlay folder in its text form (UTF-8, "\" between its parts); a repaired
// path is `folder` + "\" + the file's plain name. A recorded path is kept when a regular
// file is there; a missing one is looked for in the folder under its plain name only. An
// empty `folder` finds nothing. An empty `source` is in place.
OverlaySourceRepair repairOverlaySource(const Zelk::String& source, const Zelk::String& folder,
                                        OverlaySourceForm form);
