#pragma once

#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"

#include <string>

namespace Testing {

// A counted object that writes every addRef and release into a shared transcript, and
// counts its live instances so that a test can see that nothing leaked.
class RefLogger : public Zelk::RefCount {
public:
    RefLogger(std::string name, std::string& log)
        : name(std::move(name))
        , log(log) {
        ++instances;
    }
    ~RefLogger() override {
        log += "delete(" + name + ") ";
        --instances;
    }

    void addRef() const noexcept {
        log += "addRef(" + name + ") ";
        RefCount::addRef();
    }
    void release() const noexcept {
        log += "release(" + name + ")";
        if (watched)
            log += "[slot=" + (watched->get() ? watched->get()->name : std::string("null")) + "]";
        log += " ";
        RefCount::release();
    }

    // While set, every release also logs what this pointer holds at that moment.
    static inline const Zelk::SmartPtr<RefLogger>* watched = nullptr;
    static inline int instances = 0;

    const std::string name;

private:
    std::string& log;
};

} // namespace Testing
