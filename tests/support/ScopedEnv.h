#pragma once
// An environment variable of the test process set for as long as the object lives,
// then as it was before (unset again when it was not set), so a test's setting never
// reaches the next test.

#include <QByteArray>

namespace quarn::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
    {
        qputenv(name_, value);
    }
    ~ScopedEnv()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Another value, still restored at the end.
    void set(const QByteArray& value) { qputenv(name_, value); }

private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

} // namespace quarn::test
