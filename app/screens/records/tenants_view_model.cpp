#include "tenants_view_model.h"

#include "record_rows.h"
#include "state/provider_registry.h"
#include "tenant_colors.h"

namespace corvane {

namespace {

QStringList formFields()
{
    QStringList fields{"name", "url", "logoUrl"};
    for (const char* key : Tenant::kColorKeys)
        fields << QString::fromLatin1(key);
    return fields;
}

}  // namespace

TenantForm::TenantForm(const AppServices& services, QObject* parent)
    : RecordFormViewModel(services, RecordCollection(*services.api, Tenant::endpoint()), formFields(), {"name", "url"},
                          parent)
{
}

void TenantForm::open(const Tenant* t)
{
    if (!t)
        return begin(std::nullopt, {});
    QVariantMap texts{{"name", t->name}, {"url", t->url}, {"logoUrl", formText(t->logoUrl)}};
    for (std::size_t i = 0; i < Tenant::kColorKeys.size(); ++i)
        texts.insert(QString::fromLatin1(Tenant::kColorKeys[i]), formText(t->colors[i]));
    begin(t->id, texts);
}

QVariantList TenantForm::colorFields()
{
    static const char* const kLabels[][2] = {
        {"Primary color", "#6366f1"},    {"Secondary color", "#8b5cf6"}, {"Background color", "#08080a"},
        {"Surface color", "#111115"},    {"Sidebar text color", "#f1f0f5"}, {"Content background", "#0c0c0f"},
        {"Text color", "#f1f0f5"}};
    QVariantList out;
    for (std::size_t i = 0; i < Tenant::kColorKeys.size(); ++i)
        out.append(QVariantMap{{"key", QString::fromLatin1(Tenant::kColorKeys[i])},
                               {"label", QString::fromLatin1(kLabels[i][0])},
                               {"hint", QString::fromLatin1(kLabels[i][1])}});
    return out;
}

QString TenantForm::swatchOf(const QString& text) const
{
    const auto colour = tenant_colors::tryHex(text);
    return colour ? colour->name() : QString();
}

QString TenantForm::hexOf(const QColor& colour) const
{
    return tenant_colors::toHex(colour);
}

Json TenantForm::body() const
{
    Json out = Json::object();
    out["name"] = toStd(text("name").trimmed());
    out["url"] = toStd(text("url").trimmed());
    out["logoUrl"] = optionalText(text("logoUrl"));
    for (const char* key : Tenant::kColorKeys) {
        const auto value = tenant_colors::bodyValue(text(QString::fromLatin1(key)));
        out[key] = value ? Json(toStd(*value)) : Json(nullptr);
    }
    return out;
}

TenantsViewModel::TenantsViewModel(QObject* parent)
    : TenantsViewModel(AppServices::current(), parent)
{
}

TenantsViewModel::TenantsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
    , m_tenantForm(new TenantForm(services, this))
{
    auto& lists = services.providers->get<RecordLists<Tenant>>();
    setUp(recordListAccess<Tenant>(lists, &TenantsViewModel::rowOf),
          {"name", "initial", "slug", "counts", "brand", "swatch"}, m_tenantForm);
}

QVariantMap TenantsViewModel::rowOf(const Tenant& t)
{
    QVariantMap row = record_rows::cardRow(t.name, {});
    row.remove(QStringLiteral("lines"));
    row.insert("slug", t.url);
    row.insert("counts", t.counts ? QStringLiteral("%1 users • %2 tickets • %3 projects")
                                        .arg(t.counts->users)
                                        .arg(t.counts->tickets)
                                        .arg(t.counts->projects)
                                  : QString());
    const auto colour = t.primaryColor() ? tenant_colors::cardColor(*t.primaryColor()) : std::nullopt;
    row.insert("brand", colour ? colour->name(QColor::HexArgb) : QString());
    row.insert("swatch", t.primaryColor().has_value());
    return row;
}

void TenantsViewModel::prepareForm(std::optional<qint64> id)
{
    m_tenantForm->open(id ? recordIn<Tenant>(currentEntry(), *id) : nullptr);
}

QString TenantsViewModel::deleteQuestion(const QString& name) const
{
    return QStringLiteral("Delete \"") + name + QStringLiteral("\"? All associated data will be removed.");
}

}  // namespace corvane
