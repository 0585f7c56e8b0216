#!/usr/bin/python3
"""The web page's size, its time to the first paint in headless Chromium, and how long opening a
full file and listing its characters takes in it, to the paint that shows them.

Usage: page_bench.py PAGE SAMPLE_FILE [RUNS]; the sample's first character is copied into every
one of the 128 slots, so the open lists a full file."""
import pathlib
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# The file's layout: its header, then 128 slots of one record each.
HEADER, SLOT, SLOTS = 24, 148, 128


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    sample = pathlib.Path(tempfile.mkdtemp(prefix="san8bench-")) / "svd_sys.sav"
    data = bytearray(pathlib.Path(sys.argv[2]).read_bytes())
    first = data[HEADER:HEADER + SLOT]
    for slot in range(SLOTS):
        data[HEADER + slot * SLOT:HEADER + (slot + 1) * SLOT] = first
    sample.write_bytes(data)
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    print("page size: %d bytes (%.2f MiB)" % (page.stat().st_size, page.stat().st_size / 2**20))
    first_paint, opened, command = [], [], []
    for _ in range(runs):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--user-data-dir=" + tempfile.mkdtemp(prefix="san8bench-")):
            options.add_argument(argument)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.get(page.as_uri() + "?language=zh_CN")
            # From the start of the page to the frame after the window stands: its first paint.
            first_paint.append(driver.execute_async_script(
                "const done = arguments[0];"
                "(function wait() { if (document.getElementById('MainForm').hidden) { setTimeout(wait, 2); return; }"
                " requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0)); })();"))
            driver.find_element("id", "open_input").send_keys(str(sample))
            # From the drop of the file to the paint that shows its characters listed.
            opened.append(driver.execute_async_script(
                "const done = arguments[0];"
                "const data = new DataTransfer(); data.items.add(document.getElementById('open_input').files[0]);"
                "const started = performance.now();"
                "document.getElementById('MainForm').dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));"
                "(async () => { let q; do { q = San8Page.queue(); await q; } while (q !== San8Page.queue());"
                " requestAnimationFrame(() => setTimeout(() => done(performance.now() - started), 0)); })();"))
            command.append(driver.execute_script(
                "return performance.getEntriesByType('measure').filter(m => m.name.startsWith('san8 command')).pop().duration;"))
            rows = driver.execute_script("return document.querySelectorAll('#StringGrid .item').length")
            assert rows == SLOTS, rows
        finally:
            driver.quit()
    for name, values in (("start to the first paint of the window", first_paint),
                         ("a file dropped, to the paint that lists its characters", opened),
                         ("open and list in the program (the open command's call)", command)):
        print("%-58s median %6.1f ms  (min %.1f, max %.1f, %d runs)" % (
            name, statistics.median(values), min(values), max(values), len(values)))


if __name__ == "__main__":
    main()
