#pragma once

#include "contact_record_form.h"
#include "models/customer.h"
#include "record_list_view_model.h"

namespace corvane {

class CustomerForm : public ContactRecordForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The customers screen's form")
public:
    CustomerForm(const AppServices& services, QObject* parent);
    void open(const Customer* customer);
};

// The customers screen: search, tenant filter, cards with the e-mail and the location.
class CustomersViewModel : public RecordListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CustomersViewModel(QObject* parent = nullptr);
    CustomersViewModel(const AppServices& services, QObject* parent = nullptr);

protected:
    void prepareForm(std::optional<qint64> id) override;
    QString deleteTitle() const override { return QStringLiteral("Delete Customer"); }
    QString deleteQuestion(const QString& name) const override;

private:
    CustomerForm* m_customerForm;
};

}  // namespace corvane
