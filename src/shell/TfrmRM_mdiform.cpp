#include "TfrmRM_mdiform.h"

#include "ApplicationOptions.h"
#include "common/LayoutStore.h"
#include "platform/settings/Registry.h"

#include <QCloseEvent>

namespace {
int &nextTag()
{
    static int tag = 1000;
    return tag;
}
} // namespace

TfrmRM_mdiform::TfrmRM_mdiform(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmRM_mdiform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_sizeRestored)
        return;
    m_sizeRestored = true;
    m_tag = nextTag()++;
    Registry registry;
    LayoutStore(registry, RegistryPaths.Forms).RestoreWindowSize(this);
}

void TfrmRM_mdiform::closeEvent(QCloseEvent *event)
{
    Registry registry;
    LayoutStore(registry, RegistryPaths.Forms).SaveWindowSize(this);
    QWidget::closeEvent(event);
}
