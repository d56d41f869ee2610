/*
 * Builds the tenant form and the tenant cards. The form starts from three fixed fields and gains
 * one colour field per palette key. The view model registers that form with a query that ignores
 * the filters, and rowOf turns a tenant into the values of its card.
 */
#include "tenants_view_model.h"

#include "tenant_colors.h"

namespace corvane {

namespace {

// The palette entries: label and the hint of an empty field, in Tenant::kColorKeys order.
constexpr const char* kColorTexts[][2] = {
    {"Primary color", "#6366f1"},    {"Secondary color", "#8b5cf6"},    {"Background color", "#08080a"},
    {"Surface color", "#111115"},    {"Sidebar text color", "#f1f0f5"}, {"Content background", "#0c0c0f"},
    {"Text color", "#f1f0f5"}};

RecordFields<Tenant> buildFields()
{
    RecordFields<Tenant> fields{QStringLiteral("Tenant"),
                                {
                                    {text("name", "Name *").required(), &Tenant::name},
                                    {text("url", "URL slug *").required().hint("e.g. acme"), &Tenant::url},
                                    {field(FieldKind::Url, "logoUrl", "Logo URL").hint("https://..."), &Tenant::logoUrl},
                                },
                                420};
    // i indexes kColorKeys, kColorTexts and t.colors alike, so a key added to the model needs its
    // label and hint at the same position here.
    for (std::size_t i = 0; i < Tenant::kColorKeys.size(); ++i) {
        Field colour = field(FieldKind::Color, QString::fromLatin1(Tenant::kColorKeys[i]),
                             QString::fromLatin1(kColorTexts[i][0]))
                           .hint(QString::fromLatin1(kColorTexts[i][1]))
                           .monospace();
        // Set on the first colour only, so the section is opened once for the whole palette.
        if (i == 0)
            colour.section(QStringLiteral("Brand palette"));
        // i is captured by value because the accessor runs after the loop has ended.
        fields.fields.append({colour, std::function<QVariant(const Tenant&)>([i](const Tenant& t) {
                                  return formValue(t.colors[i]);
                              })});
    }
    return fields;
}

}  // namespace

const RecordFields<Tenant>& tenantFields()
{
    static const RecordFields<Tenant> fields = buildFields();
    return fields;
}

TenantsViewModel::TenantsViewModel(QObject* parent)
    : TenantsViewModel(AppServices::current(), parent)
{
}

TenantsViewModel::TenantsViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    ListSetup setup;
    // The key is the same whatever the filters hold, so there is a single cached list.
    setup.key = [](const ListFilters&) { return Query(); };
    // The same names as the keys rowOf fills in; a new card value goes in both places.
    setup.rowFields = {"name", "initial", "slug", "counts", "brand", "swatch"};
    setup.deleteTitle = QStringLiteral("Delete Tenant");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"? All associated data will be removed."));
    setUpFamily<Tenant>(tenantFields(), std::move(setup), &TenantsViewModel::rowOf);
}

QVariantMap TenantsViewModel::rowOf(const Tenant& t)
{
    QVariantMap row = record_rows::cardRow(t.name, QStringList());
    // cardRow adds "lines", which is not among this list's row fields.
    row.remove(QStringLiteral("lines"));
    row.insert("slug", t.url);
    row.insert("counts", t.counts ? QStringLiteral("%1 users • %2 tickets • %3 projects")
                                        .arg(t.counts->users)
                                        .arg(t.counts->tickets)
                                        .arg(t.counts->projects)
                                  : QString());
    const auto colour = t.primaryColor() ? tenant_colors::cardColor(*t.primaryColor()) : std::nullopt;
    // HexArgb keeps the alpha: "80112233" comes out as "#80112233".
    row.insert("brand", colour ? colour->name(QColor::HexArgb) : QString());
    // Tells whether a colour is present, not whether it could be read: "teal" gives true with an
    // empty brand.
    row.insert("swatch", t.primaryColor().has_value());
    return row;
}

}  // namespace corvane
