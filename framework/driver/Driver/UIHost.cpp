/*
 * Clears the back pointer of each listed box when the host goes.
 */
#include "zelk/driver/UIHost.h"

#include "zelk/driver/FeatureLeftBox.h"

UIHost::UIHost() = default;

UIHost::~UIHost() {
    for (FeatureLeftBox* box : featureLeftBoxes)
        box->host = nullptr;
}
