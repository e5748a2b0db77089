#pragma once

// A piece of work that runs while the program's event loop goes on (a program
// it started, say), and that the teacher may stop.
#include <QObject>

namespace qv {

class AsyncJob : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isFinished() const { return m_finished; }
    // Stops the work at once, leaving nothing of it behind; finished() follows.
    virtual void cancel() = 0;

signals:
    // Once, when the work has ended (done, failed or cancelled).
    void finished();

protected:
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        emit finished();
    }

private:
    bool m_finished = false;
};

} // namespace qv
