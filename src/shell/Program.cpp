/*
 * Builds the application object, which owns the session. It catches any std::exception that
 * escapes event delivery and reports it instead of letting it end the program. The constructor
 * reads the workstation settings before choosing the language, and names the program only after
 * the texts are loaded.
 */
#include "Program.h"

#include "ApplicationOptions.h"
#include "ProgramIcon.h"
#include "Workstation.h"
#include "common/ErrorWindows.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EmbeddedEngine.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryTuning.h"
#include "platform/data/OrderlyShutdown.h"

KalApplication::KalApplication(int &argc, char **argv, const QString &programKey)
    : QApplication(argc, argv)
{
    KeepLargeBlocksOnHeap();
    // Before anything loads the Firebird client: the local file is shared with
    // the other programs on this computer.
    PrepareEmbeddedEngine();
    OrderlyShutdown::install();
    setApplicationName(programKey);
    // Fills the session's workstation options, whose language id the next line uses.
    InitWorkstation(m_session, programKey);
    SetInterfaceLanguage(m_session.TMyApplicationOptions.LG_LanguageId);
    LoadMessages();
    LoadToolkitTranslations();
    SetProgramIdentity(m_session);
}

void SetProgramIdentity(Session &session)
{
    // The English interface names the program as its main window's caption does.
    const QString section = session.TGL.AppKind == 2 ? QStringLiteral("frmMain$CP") : QStringLiteral("frmMain");
    // The seller program (AppKind 2) reads its caption from its own main-form section. When
    // ComponentText finds no text, the stored AppTitle is kept.
    if (const auto english = ComponentText(section, QStringLiteral("Form.Caption")))
        session.TGL.AppTitle = *english;
    QGuiApplication::setApplicationDisplayName(session.TGL.AppTitle);
    QApplication::setWindowIcon(ProgramIcon());
}

bool KalApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportProgramError(m_session, error);
    }
    // Reached only after a caught exception; false reports the event as unhandled.
    return false;
}

void ReportProgramError(Session &session, const std::exception &error)
{
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    const auto *conversionError = dynamic_cast<const ConversionError *>(&error);
    // Database and conversion errors supply their own message; any other exception contributes
    // what().
    const QString message = databaseError     ? databaseError->message()
                            : conversionError ? conversionError->message()
                                              : QString::fromUtf8(error.what());
    if (session.TGL.Connected && session.log().isOn()) {
        // A failure while logging is swallowed so that it cannot replace the original error before
        // the window below shows it.
        try {
            session.log().start(databaseError ? 22 : 23,
                                (databaseError ? QStringLiteral("DatabaseError") : QStringLiteral("Error")) + QStringLiteral(" : ") + message);
        } catch (const std::exception &) {
            // The error itself is what the user must see.
        }
    }
    ShowErrorWindow(error, QApplication::activeWindow());
}
