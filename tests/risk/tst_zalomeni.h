#pragma once

#include <QObject>

// Line breaks of multi-line texts: a text stored with CR LF (as older files hold it), CR,
// LF or a Unicode separator is the same text as the one its box hands back, for the
// "unchanged" and duplicate checks; an untouched text keeps its stored form and a changed
// one is stored with CR LF.
class TestZalomeni : public QObject {
    Q_OBJECT
private slots:
    void ulozeni_data();
    void ulozeni();
    void oknem();
    void ukolOknem();
};
