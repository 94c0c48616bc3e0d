#pragma once
// The speech component that speaks the announcement lines: created at the console's load step,
// released at its exit. The program's owner installs one and the announcement tape uses it;
// tests hand in a FakeSpeech.

class Speech {
public:
    virtual ~Speech() = default;
    // Creates the component; false when none can be had, which leaves the announcement group
    // disabled.
    virtual bool create() = 0;
    // Releases what create() made; harmless when it made nothing.
    virtual void release() = 0;
};

// The desktop's speech synthesis. Not in the program yet: no component can be created, so the
// announcement group stays disabled with "音合使用不可".
class SystemSpeech : public Speech {
public:
    bool create() override { return false; }
    void release() override {}
};

// A component for tests: there or not as `available` says; counts its creations and releases.
class FakeSpeech : public Speech {
public:
    explicit FakeSpeech(bool available = false) : available(available) {}
    bool create() override {
        ++creates;
        return available;
    }
    void release() override { ++releases; }

    bool available;
    int creates = 0;
    int releases = 0;
};
