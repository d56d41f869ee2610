#include "suppliers_view_model.h"

#include "record_rows.h"
#include "state/provider_registry.h"

namespace corvane {

SupplierForm::SupplierForm(const AppServices& services, QObject* parent)
    : ContactRecordForm(services, RecordCollection(*services.api, Supplier::endpoint()),
                        {"name", "category", "email", "phone", "website", "vat"}, QStringLiteral("None"), parent)
{
}

void SupplierForm::open(const Supplier* s)
{
    if (!s)
        return begin(std::nullopt, {}, std::nullopt, {});
    begin(s->id,
          {{"name", s->name}, {"category", formText(s->category)}, {"email", formText(s->email)},
           {"phone", formText(s->phone)}, {"website", formText(s->website)}, {"vat", formText(s->vat)}},
          s->tenantId, s->contacts);
}

SuppliersViewModel::SuppliersViewModel(QObject* parent)
    : SuppliersViewModel(AppServices::current(), parent)
{
}

SuppliersViewModel::SuppliersViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
    , m_supplierForm(new SupplierForm(services, this))
{
    auto& lists = services.providers->get<RecordLists<Supplier>>();
    setUp(recordListAccess<Supplier>(lists,
                                     [](const Supplier& s) { return record_rows::cardRow(s.name, {s.email, s.category}); }),
          {"name", "initial", "lines"}, m_supplierForm);
}

void SuppliersViewModel::prepareForm(std::optional<qint64> id)
{
    m_supplierForm->open(id ? recordIn<Supplier>(currentEntry(), *id) : nullptr);
}

}  // namespace corvane
