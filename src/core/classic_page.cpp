/*
 * Holds the chronometer script that classic pages paste into their script block, one string per
 * line. The script keeps its time in the page's globals hrs, min and sec, and testeur records
 * whether it is running; da() toggles between starting the ticking and resetting it.
 */
#include "core/classic_page.h"

using namespace Qt::StringLiterals;

namespace qv {

QStringList classicChronometerScript()
{
    // sec starts at -1, so the first getdt() call shows 00:00:00; each call then reschedules
    // itself after 1000 ms until cldt() clears the timer. At sec 59 the next tick gives 60, which
    // turns into min+1, sec 0.
    return {
        u"var  timerID = null;"_s,
        u"var  hrs=0;"_s,
        u"var  min=0;"_s,
        u"var  sec=-1;"_s,
        u"var  testeur=0;"_s,
        u" function cldt()  {"_s,
        u"   clearTimeout(timerID);"_s,
        u"   hrs=0;"_s,
        u"   min=0;"_s,
        u"   sec=-1;"_s,
        u"   testeur=0;  }"_s,
        u" function getdt()  {"_s,
        u"    sec++;"_s,
        u"  if(sec>59)   {"_s,
        u"      min++;"_s,
        u"      sec=0;   }"_s,
        u"  if(min>59)   {"_s,
        u"     min=0;"_s,
        u"     sec=0;"_s,
        u"     hrs++;   }"_s,
        u"   tm= \" \"+((hrs<10)?\"0\":\"\")+hrs+\":\";"_s,
        u"   tm+= ((min<10)?\"0\":\"\")+min+\":\";"_s,
        u"   tm+= ((sec<10)?\"0\":\"\")+sec+\" \";"_s,
        u"   document.h.display.value=tm;"_s,
        u"   timerID=setTimeout(\"getdt()\",1000);  }"_s,
        u" function da()  {"_s,
        u"    if (testeur==0) {"_s,
        u"       document.h.chrono.value=\"Arrêt du chronomètre\";"_s,
        u"       testeur=1;"_s,
        u"       getdt();     }"_s,
        u"    else     {"_s,
        u"       document.h.chrono.value=\"Initialisation du chronomètre\";"_s,
        u"       testeur=0;"_s,
        u"       cldt();     }"_s,
        u"   }"_s
    };
}

} // namespace qv
