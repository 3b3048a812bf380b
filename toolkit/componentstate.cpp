#include "componentstate.h"

#include <QObject>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *DesigningKey = "_tk_designing";
constexpr const char *LoadingKey = "_tk_loading";
}

bool isDesigning(const QObject *component)
{
    return component && component->property(DesigningKey).toBool();
}

void setDesigning(QObject *component, bool designing)
{
    if (component)
        component->setProperty(DesigningKey, designing ? QVariant(true) : QVariant());
}

bool isLoading(const QObject *component)
{
    return component && component->property(LoadingKey).toBool();
}

void setLoading(QObject *component, bool loading)
{
    if (component)
        component->setProperty(LoadingKey, loading ? QVariant(true) : QVariant());
}

} // namespace tk
