#include "componentstate.h"

#include <QObject>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *DesigningKey = "_tk_designing";
constexpr const char *LoadingKey = "_tk_loading";
}

namespace {
// Asked at every paint of every control: the object's own few dynamic properties are looked
// at before Qt looks the name up among the class's declared ones.
bool flagged(const QObject *component, const char *key)
{
    return component && component->dynamicPropertyNames().contains(key) && component->property(key).toBool();
}
} // namespace

bool isDesigning(const QObject *component)
{
    return flagged(component, DesigningKey);
}

void setDesigning(QObject *component, bool designing)
{
    if (component)
        component->setProperty(DesigningKey, designing ? QVariant(true) : QVariant());
}

bool isLoading(const QObject *component)
{
    return flagged(component, LoadingKey);
}

void setLoading(QObject *component, bool loading)
{
    if (component)
        component->setProperty(LoadingKey, loading ? QVariant(true) : QVariant());
}

} // namespace tk
