#include "app/screen_metrics.hpp"

#include <cmath>

namespace lumi {

ScreenMetrics ScreenMetrics::measure(Screen& screen) {
  ScreenMetrics m;
  Rect b = screen.visibleBounds();
  m.sh = static_cast<int>(std::trunc(b.h));
  m.sw = static_cast<int>(std::trunc(b.w));
  Point res = screen.resolution();
  if (m.sw == 0) m.sw = static_cast<int>(std::trunc(res.x));
  if (m.sw == 0) m.sw = 640;
  if (m.sh == 0) m.sh = static_cast<int>(std::trunc(res.y));
  if (m.sh == 0) m.sh = 960;
  Point st = screen.stageSize();
  m.ssw = st.x == 0 ? 640 : st.x;
  m.ssh = st.y == 0 ? 960 : st.y;
  m.ss = m.ssw / m.sw;
  m.hh = m.sh * m.ss;
  m.hhh = m.hh - m.ssh;
  m.hhhh = m.hhh / 2;
  m.hhhhh = m.ssh + m.hhhh;
  m.pad = double(m.sh) / m.sw;
  m.ps = (m.sw - m.ssw) / 2;
  return m;
}

}  // namespace lumi
