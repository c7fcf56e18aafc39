/*
 * Numbers each child window from a process-wide counter, restores its stored size the first time
 * it is shown, fits it inside the MDI area, and stores its size again when it is closed. When the
 * window sits in an MDI subwindow, that subwindow's activation is re-emitted as activated().
 */
#include "TfrmRM_mdiform.h"
#include "Session.h"

#include "ApplicationOptions.h"
#include "ChildPlacement.h"
#include "common/LayoutStore.h"
#include "platform/settings/Registry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The counter is shared by every window and only ever grows: the first window shown gets 1000, the
// next 1001, and a closed window's number is not reused.
int &nextTag()
{
    static int tag = 1000;
    return tag;
}
} // namespace

TfrmRM_mdiform::TfrmRM_mdiform(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmRM_mdiform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later showings, for example after a hide, keep both the size and the number taken the first
    // time.
    if (m_sizeRestored)
        return;
    m_sizeRestored = true;
    m_tag = nextTag()++;
    Registry registry;
    const bool restored = LayoutStore(registry, m_session.RegistryPaths.Forms).RestoreWindowSize(this);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // The frame adds its border and title bar to the window's own size.
        if (!restored && m_defaultSize.isValid())
            sub->resize(m_defaultSize.grownBy(sub->contentsMargins()));
        // Fitting is done whether or not a stored size was restored, so a size saved under a
        // larger main window is still brought within the area.
        FitIntoMdiArea(sub);
        if (QMdiArea *area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
                if (active == sub)
                    emit activated();
            });
    } else if (!restored && m_defaultSize.isValid() && isWindow()) {
        resize(m_defaultSize);
    }
}

void TfrmRM_mdiform::closeEvent(QCloseEvent *event)
{
    Registry registry;
    LayoutStore(registry, m_session.RegistryPaths.Forms).SaveWindowSize(this);
    QWidget::closeEvent(event);
}
