/*
 * Assembles a single HTML page from fixed style and script text, the charting library and the
 * report's JSON. Render only concatenates: the body starts as an empty main element, and the
 * script fills it in the browser from the embedded JSON. The order of the pieces matters, because
 * inline scripts run as they are parsed and the last one needs the library, the main element and
 * the data before it. Embedded text is escaped according to where it lands, by ScriptSafe inside
 * script elements and by HtmlEscaped in the title.
 */
#include "report/ReportPage.h"

namespace ringside {

namespace {

// Text inside a <script> element must not close it.
std::string ScriptSafe(std::string text) {
  // Turns "</script>" into "<\/script>". Inside a JavaScript or JSON string "\/" still reads as
  // "/", so the value is unchanged. The search resumes 3 characters on, just past the replacement.
  for (std::size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 3))
    text.replace(at, 2, "<\\/");
  return text;
}

// Goes through the input once and appends to a separate string, so the ampersands it writes are
// not escaped a second time.
std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The first column is left-aligned and the rest right-aligned, as in the text output. The pair
// rule sets a chart and its table side by side and lets the table wrap below when the window is
// narrow.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 24px; color: #222; }
h1 { font-size: 22px; } h2 { font-size: 17px; margin: 0 0 8px; }
section { margin: 0 0 28px; padding: 12px; border: 1px solid #ddd; border-radius: 6px; }
.pair { display: flex; gap: 24px; align-items: flex-start; flex-wrap: wrap; }
table { border-collapse: collapse; font-size: 13px; }
th, td { border: 1px solid #ccc; padding: 3px 8px; text-align: right; }
th:first-child, td:first-child { text-align: left; }
th { background: #f3f3f3; }
ul.facts { columns: 2; font-size: 14px; }
)";

// Labels and cells are set through textContent, so markup in them shows as plain text. shown and
// heading repeat in JavaScript what Shown and Heading do for the text output, so change them
// together. A chart whose table is missing is skipped, and a table with a chart is marked in
// charted so that it is not listed again. Cells that are not numbers become null in the chart
// data. The right-hand axis is made only if a series uses y2. data-rendered is set last, so it
// appears only when the whole script has run.
constexpr const char* kScript = R"(
(function () {
  const report = JSON.parse(document.getElementById('report-data').textContent);
  const shown = v => v === null || v === undefined ? '-' :
      typeof v === 'number' ? (Number.isInteger(v) ? String(v) : v.toFixed(1)) : String(v);
  const heading = c => c.unit ? c.label + ' (' + c.unit + ')' : c.label;
  const el = (tag, attrs, text) => {
    const e = document.createElement(tag);
    for (const k in attrs || {}) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    return e;
  };
  const tableOf = t => {
    const table = el('table', {'class': 'numbers', 'data-table': t.id});
    const head = el('tr');
    t.columns.forEach(c => head.appendChild(el('th', {'data-key': c.key}, heading(c))));
    table.appendChild(head);
    t.rows.forEach(r => {
      const tr = el('tr');
      t.columns.forEach(c => tr.appendChild(el('td', {'data-key': c.key}, shown(r[c.key]))));
      table.appendChild(tr);
    });
    return table;
  };
  const main = document.getElementById('report');
  main.appendChild(el('h1', {}, report.title));
  const facts = el('ul', {'class': 'facts'});
  report.facts.forEach(f => facts.appendChild(
      el('li', {}, f.label + ': ' + shown(f.value) + (f.unit ? ' ' + f.unit : ''))));
  main.appendChild(facts);
  const tables = {};
  report.tables.forEach(t => { tables[t.id] = t; });
  const charted = {};
  const palette = ['#4e79a7', '#f28e2b', '#59a14f', '#e15759', '#76b7b2', '#edc948', '#b07aa1', '#9c755f'];
  report.charts.forEach((c, n) => {
    const t = tables[c.table];
    if (!t) return;
    charted[t.id] = true;
    const section = el('section', {'class': 'chart', 'id': 'chart-' + c.id});
    section.appendChild(el('h2', {}, c.title));
    const pair = el('div', {'class': 'pair'});
    const canvas = el('canvas', {'width': '640', 'height': '320', 'data-chart': c.id});
    pair.appendChild(canvas);
    pair.appendChild(tableOf(t));
    section.appendChild(pair);
    main.appendChild(section);
    const second = c.series.some(s => s.axis === 'y2');
    const scales = {
      x: {title: {display: true, text: c.xLabel}},
      y: {beginAtZero: true, title: {display: true, text: c.yLabel}},
    };
    if (second)
      scales.y2 = {beginAtZero: true, position: 'right', grid: {drawOnChartArea: false},
                   title: {display: true, text: c.y2Label}};
    new Chart(canvas.getContext('2d'), {
      type: 'bar',
      data: {
        labels: t.rows.map(r => shown(r[c.x])),
        datasets: c.series.map((s, i) => ({
          label: s.label, type: s.type, yAxisID: s.axis,
          data: t.rows.map(r => typeof r[s.key] === 'number' ? r[s.key] : null),
          backgroundColor: palette[i % palette.length], borderColor: palette[i % palette.length],
        })),
      },
      options: {
        responsive: false, animation: false,
        plugins: {title: {display: true, text: c.title}, legend: {display: true}},
        scales: scales,
      },
      plugins: [{id: 'drawn', afterRender: chart => { chart.canvas.setAttribute('data-drawn', 'yes'); }}],
    });
  });
  report.tables.filter(t => !charted[t.id]).forEach(t => {
    const section = el('section', {'class': 'table', 'id': 'table-' + t.id});
    section.appendChild(el('h2', {}, t.title));
    section.appendChild(tableOf(t));
    main.appendChild(section);
  });
  if (report.notes.length) {
    const notes = el('ul', {'class': 'notes'});
    report.notes.forEach(n => notes.appendChild(el('li', {}, n)));
    main.appendChild(notes);
  }
  document.body.setAttribute('data-rendered', 'yes');
})();
)";

}  // namespace

std::string ReportPage::Render(const nlohmann::json& document, const std::string& chartJs) {
  std::string page;
  page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  // The fallback "Report" applies when the title key is absent; an empty title stays empty.
  page += HtmlEscaped(document.value("title", "Report"));
  page += "</title>\n<style>";
  page += kStyle;
  page += "</style>\n<script>\n";
  // The library goes in the head so that its global Chart exists by the time the page script runs.
  page += ScriptSafe(chartJs);
  page += "\n</script>\n</head>\n<body>\n<main id=\"report\"></main>\n";
  page += "<script type=\"application/json\" id=\"report-data\">";
  // The application/json type keeps the browser from executing this block. In JSON "</" can only
  // occur inside strings, where JSON.parse undoes the escape. dump() throws if a string is not
  // valid UTF-8.
  page += ScriptSafe(document.dump());
  page += "</script>\n<script>";
  // Inserted as it is, so keep "</" out of kScript and kStyle when editing them.
  page += kScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

}  // namespace ringside
