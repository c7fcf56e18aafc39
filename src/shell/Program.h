#pragma once

#include "Session.h"

#include <QApplication>
#include <exception>
#include <functional>

// The programs' application object: makes the program's session, reads the
// workstation settings and the interface language into it at start, and
// catches every error that an event handler lets out, so that it is shown
// (and logged while connected) instead of ending the program.
class KalApplication : public QApplication
{
public:
    KalApplication(int &argc, char **argv, const QString &programKey);

    Session &session() { return m_session; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Session m_session;
};

// Names the program once for every window: the display name that window
// frames add to their captions (the program's title, English with the English
// interface) and the program's icon, which child windows take too.
void SetProgramIdentity(Session &session);

// Shows an error that reached the program: database errors with their
// explanation, others with their text; logs it (22 database, 23 other) when
// a user is connected. Logging never hides the error.
void ReportProgramError(Session &session, const std::exception &error);
