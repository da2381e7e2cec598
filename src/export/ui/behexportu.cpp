#include "export/ui/behexportu.h"

#include "export/ui/frmanimcopy.h"

namespace {
bool g_bezi = false;
}

OznameniBehu& OznameniBehu::instance()
{
    static OznameniBehu o;
    return o;
}

BehExportu::BehExportu(std::function<void()> uvolni)
    : m_uvolni(std::move(uvolni))
{
    g_bezi = true;
    emit OznameniBehu::instance().zmena(true);
}

BehExportu::~BehExportu() { konec(); }

void BehExportu::konec()
{
    if (m_konec)
        return;
    m_konec = true;
    if (anim) {
        anim->ukonci();
        anim = nullptr;
    }
    g_bezi = false;
    if (m_uvolni)
        m_uvolni();
    emit OznameniBehu::instance().zmena(false);
}

bool BehExportu::bezi() { return g_bezi; }
