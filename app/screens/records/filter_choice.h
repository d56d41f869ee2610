#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ChoiceListModel;
class OptionListModel;

// One drop-down filter of a record list (tenant, asset, priority): its entries, the one chosen
// and what the control reads. The leading entry is "all"; its value is none. A chosen value the
// entries do not have (yet) reads as the leading entry.
class FilterChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a list view model")
    Q_PROPERTY(QAbstractItemModel* options READ options CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool chosen READ chosen NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
public:
    // Over ids (taken over by this object).
    FilterChoice(QString name, OptionListModel* options, QObject* parent);
    // Over text values (taken over by this object).
    FilterChoice(QString name, ChoiceListModel* choices, QObject* parent);

    const QString& name() const { return m_name; }
    QAbstractItemModel* options() const;
    QVariant value() const { return m_value; }
    int index() const;
    QString label() const;
    bool chosen() const;
    // The entries have loaded (a list read from the server may still be loading, or have failed).
    bool ready() const;

    Q_INVOKABLE void choose(int row);

signals:
    void changed();
    // The user chose `value` (none: all).
    void picked(const QVariant& value);

private:
    QString m_name;
    OptionListModel* m_ids = nullptr;
    ChoiceListModel* m_texts = nullptr;
    QVariant m_value;
};

}  // namespace corvane
