#!/usr/bin/python3
"""The web page driven in headless Chromium as a player uses it: the players' flows every window
runs (from web_flow_table, the same table and bytes as the desktop windows' tests), the language
item, a save in place through the File System Access API, the backups kept in the browser and
restored, and the network log, which must hold nothing but the page itself.

Usage: page_test.py --page build/web/san8editor-web/index.html --flows build/test/bin/web_flow_table
"""
import argparse
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

PAGE = None
FLOWS = None
# The file's layout: its header, then a record a slot.
HEADER, SLOT = 24, 148


def browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800",
                     "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
        # As a player answers Chrome's question about a page that downloads several files.
        "profile.default_content_setting_values.automatic_downloads": 1,
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": str(downloads)})
    return driver


class PageDriver:
    """What a player does to the page's controls, by their ids (the windows' objectNames)."""

    def __init__(self, driver, downloads):
        self.driver = driver
        self.downloads = downloads
        self.questions = []

    def load(self, language=None, keep_storage=False, address=None):
        address = address or PAGE.as_uri()
        if not keep_storage:
            # A fresh start: no backups kept from the test before.
            self.driver.get(address)
            self.driver.execute_async_script(
                "const done = arguments[0];"
                "const r = indexedDB.deleteDatabase('/keep'); r.onsuccess = r.onerror = r.onblocked = () => done();")
        self.driver.get(address + ("?language=" + language if language else ""))
        self.wait(lambda: self.driver.execute_script(
            "return !document.getElementById('MainForm').hidden"))
        self.idle()

    def wait(self, condition, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting")

    def idle(self):
        """Until every call into the program has run, answering nothing."""
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "(async () => { let q; do { q = San8Page.queue(); await q; } while (q !== San8Page.queue()); })().then(done);")

    def settle(self):
        """Until the program is done or waits on a question; the questions it asks are kept."""
        for _ in range(200):
            if self.driver.find_elements(By.CSS_SELECTOR, "dialog.question[open]"):
                return "question"
            if self.driver.find_elements(By.CSS_SELECTOR, "#Restore_Form[open], #Batch_Form[open]"):
                return "dialog"
            done = self.driver.execute_async_script(
                "const done = arguments[0];"
                "const q = San8Page.queue(); let over = false; q.then(() => { over = true; });"
                "setTimeout(() => done(over && q === San8Page.queue()), 30);")
            if done:
                return "idle"
        raise AssertionError("the page is still busy")

    def question(self):
        box = self.driver.find_element(By.CSS_SELECTOR, "dialog.question[open]")
        return box.find_element(By.CLASS_NAME, "text").text

    def answer(self, value=None, key=None):
        box = self.driver.find_element(By.CSS_SELECTOR, "dialog.question[open]")
        self.questions.append(box.find_element(By.CLASS_NAME, "text").text)
        if key:
            self.driver.switch_to.active_element.send_keys(key)
        else:
            box.find_element(By.CSS_SELECTOR, '[data-value="%s"]' % value).click()

    def after(self):
        """Settles; the page's own notices about the downloaded file are answered and kept."""
        while self.settle() == "question":
            self.answer(key=Keys.ENTER)

    def put_in_field(self, file):
        self.driver.find_element(By.ID, "open_input").send_keys(str(file))

    # The players' flows' steps.
    def open_by_button(self, file):
        self.put_in_field(file)
        self.click("Load_Button")

    def drop_file(self, file):
        self.put_in_field(file)
        self.driver.execute_script(
            "const data = new DataTransfer(); data.items.add(document.getElementById('open_input').files[0]);"
            "document.getElementById('MainForm').dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));")
        self.after()

    def click(self, name):
        self.driver.find_element(By.ID, name).click()
        self.after()

    def click_row(self, row):
        self.driver.find_element(By.ID, "StringGrid_row%d" % row).click()
        self.after()

    def type(self, name, text):
        box = self.driver.find_element(By.ID, name)
        box.click()
        box.send_keys(Keys.END, Keys.SHIFT + Keys.HOME, Keys.DELETE)
        # Each character as an input method commits it (ChromeDriver's keys reach only the BMP).
        for character in text:
            self.driver.execute_cdp_cmd("Input.insertText", {"text": character})
        self.after()

    def choose(self, name, item):
        Select(self.driver.find_element(By.ID, name)).select_by_index(item)
        self.after()

    def wheel_over(self, name, notches):
        self.driver.find_element(By.ID, "StringGrid").click()
        ActionChains(self.driver).scroll_from_origin(
            ScrollOrigin.from_element(self.driver.find_element(By.ID, name)), 0,
            -120 * notches).perform()
        self.after()

    def text(self, name):
        return self.driver.find_element(By.ID, name).get_property("value")

    def rows(self):
        return [row.text for row in self.driver.find_elements(By.CSS_SELECTOR, "#StringGrid .item")]

    def title(self):
        return self.driver.title

    def menu(self, menu, item):
        self.driver.find_element(By.ID, menu).click()
        self.driver.find_element(By.ID, item).click()
        self.after()

    def downloaded(self, name, other_than=None):
        """The download of that name, once complete (and, when given, holding other bytes than
        `other_than`: the browser here writes a second download of a name over the first)."""
        path = self.downloads / name
        def found():
            if not path.exists() or any(self.downloads.glob("*.crdownload")):
                return None
            data = path.read_bytes()
            return data if data != other_than else None
        return self.wait(found)


def run_flow(page, flow, file):
    for step in flow["steps"]:
        kind = step["kind"]
        if kind == "open":
            page.open_by_button(file)
        elif kind == "drop":
            page.drop_file(file)
        elif kind == "click":
            page.click(step["name"])
        elif kind == "row":
            page.click_row(step["number"])
        elif kind == "type":
            page.type(step["name"], step["text"])
        elif kind == "choose":
            page.choose(step["name"], step["number"])
        elif kind == "wheel":
            page.wheel_over(step["name"], step["number"])
    page.click("Save_Button")


class StaticHost:
    """The page's folder on a static web server of this machine's: the browser's private files,
    which stand in for the player's file in place, are given to pages from an address only."""

    def __enter__(self):
        handler = functools.partial(QuietHandler, directory=str(PAGE.parent))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], PAGE.name)

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="san8web-"))
        self.downloads = self.scratch / "downloads"
        self.downloads.mkdir()
        self.file = self.scratch / "game" / "svd_sys.sav"
        self.file.parent.mkdir()
        self.file.write_bytes(bytes.fromhex(FLOWS["file"]))
        self.driver = browser(self.downloads)
        self.page = PageDriver(self.driver, self.downloads)
        self.hosting = StaticHost()
        self.host = self.hosting.__enter__()

    def tearDown(self):
        self.driver.quit()
        self.hosting.__exit__()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def open_private_file(self, data):
        """`data` as svd_sys.sav in the browser's private files for the page, opened by the page
        through its handle, as a file the player picked or dropped is."""
        self.driver.execute_async_script(
            "const [hex, done] = arguments;"
            "(async () => {"
            " const root = await navigator.storage.getDirectory();"
            " const handle = await root.getFileHandle('svd_sys.sav', {create: true});"
            " const w = await handle.createWritable();"
            " await w.write(new Uint8Array(hex.match(/../g).map(h => parseInt(h, 16)))); await w.close();"
            " San8Page.openFromHandle(handle);"
            "})().then(done);", bytes(data).hex())
        self.page.after()

    def private_file(self):
        return bytes(self.driver.execute_async_script(
            "const done = arguments[0];"
            "(async () => { const root = await navigator.storage.getDirectory();"
            " const f = await (await root.getFileHandle('svd_sys.sav')).getFile();"
            " return [...new Uint8Array(await f.arrayBuffer())]; })().then(done);"))

    def fresh_downloads(self):
        for f in self.downloads.iterdir():
            f.unlink()

    def test_every_players_flow_saves_the_bytes_the_desktop_windows_save(self):
        for flow in FLOWS["flows"]:
            with self.subTest(flow["name"]):
                self.fresh_downloads()
                self.page.questions = []
                self.page.load(flow["language"])
                run_flow(self.page, flow, self.file)
                self.assertEqual(self.page.downloaded("svd_sys.sav").hex(), flow["expected"])
                # The file as it was, offered before the first write.
                self.assertEqual(self.page.downloaded("svd_sys.sav.bak").hex(), FLOWS["file"])
                # The only box the page showed: where the saved file went.
                self.assertEqual(len(self.page.questions), 1, self.page.questions)
                self.assertIn("svd_sys.sav", self.page.questions[0])

    def test_the_table_flow_every_window_runs(self):
        # RunTableFlow's steps (tests/support/TableFlow.h), as the page takes them; what they must
        # show and save comes from the same place as the desktop windows' expectations.
        seen = FLOWS["tableFlow"]
        strength, name = seen["strengthColumn"], seen["nameColumn"]
        page, driver = self.page, self.driver
        page.load("zh_CN")
        page.open_by_button(self.file)
        # Ctrl+T is the browser's own (a new tab): the menu item opens the table.
        page.menu("edit1", "table1")
        column = lambda c: [row.find_elements(By.TAG_NAME, "td")[c].text
                            for row in driver.find_elements(By.CSS_SELECTOR, "#TableGrid tbody tr")]
        heading = lambda c: driver.find_element(By.CSS_SELECTOR, '#TableGrid th[data-column="%d"]' % c)
        self.assertEqual(driver.find_element(By.ID, "RowCount").text, seen["count"])
        heading(strength).click()
        page.after()
        self.assertEqual(column(strength), seen["byStrengthUp"])
        heading(strength).click()
        page.after()
        self.assertEqual(column(strength), seen["byStrengthDown"])
        heading(name).click()
        page.after()
        self.assertEqual(sorted(column(name)), sorted(["刘备", "关羽", "张飞"]))
        page.type("FilterBox", "关")
        self.assertEqual(column(name), seen["filtered"])
        self.assertEqual(driver.find_element(By.ID, "RowCount").text, seen["filteredCount"])
        cell = driver.find_elements(By.CSS_SELECTOR, "#TableGrid tbody tr")[0].find_elements(By.TAG_NAME, "td")[strength]
        ActionChains(driver).double_click(cell).perform()
        box = driver.find_element(By.CSS_SELECTOR, "#TableGrid input.cell")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys("100", Keys.ENTER)
        page.after()
        after_cell = page.downloaded("svd_sys.sav")
        self.assertEqual(after_cell.hex(), seen["afterCell"])
        page.type("FilterBox", "")
        rows = driver.find_elements(By.CSS_SELECTOR, "#TableGrid tbody tr")
        rows[0].find_elements(By.TAG_NAME, "td")[0].click()
        for row in rows[1:3]:
            ActionChains(driver).key_down(Keys.CONTROL).click(row.find_elements(By.TAG_NAME, "td")[0]).key_up(Keys.CONTROL).perform()
        driver.find_element(By.ID, "BatchButton").click()
        self.assertEqual(page.settle(), "dialog")
        driver.find_element(By.ID, "BatchSkillsAll").click()
        page.settle()
        self.assertTrue(all(t.is_selected() for t in driver.find_elements(By.CSS_SELECTOR, "#BatchSkill input")))
        driver.find_element(By.ID, "BatchOk").click()
        self.assertEqual(page.settle(), "question")
        page.answer("change")
        page.after()
        after_batch = page.downloaded("svd_sys.sav", other_than=after_cell)
        self.assertEqual(after_batch.hex(), seen["afterBatch"])
        driver.find_element(By.ID, "TableGrid").send_keys(Keys.CONTROL, "z")
        page.after()
        self.assertEqual(page.downloaded("svd_sys.sav", other_than=after_batch).hex(), seen["afterUndo"])

    def test_a_batch_sets_a_typed_value_full_width_digits_too(self):
        page, driver = self.page, self.driver
        page.load("zh_CN")
        page.open_by_button(self.file)
        page.menu("edit1", "table1")
        grid = driver.find_element(By.ID, "TableGrid")
        grid.click()
        grid.send_keys(Keys.CONTROL, "a")
        driver.find_element(By.ID, "BatchButton").click()
        self.assertEqual(page.settle(), "dialog")
        Select(driver.find_element(By.ID, "BatchAbility")).select_by_index(1)  # 武力
        driver.find_element(By.ID, "BatchAbilityValue").click()
        driver.execute_cdp_cmd("Input.insertText", {"text": "９９"})
        driver.find_element(By.ID, "BatchOk").click()
        self.assertEqual(page.settle(), "question")
        self.assertIn("3", page.question())
        page.answer("change")
        page.after()
        self.assertEqual(page.downloaded("svd_sys.sav").hex(), FLOWS["everyStrength99"])

    def test_another_players_characters_are_brought_over_as_ticked(self):
        # The other file: the flows' file after the table's flow (three characters changed).
        other = self.scratch / "friend" / "svd_sys.sav"
        other.parent.mkdir()
        other.write_bytes(bytes.fromhex(FLOWS["tableFlow"]["afterBatch"]))
        page, driver = self.page, self.driver
        page.load("zh_CN")
        page.open_by_button(self.file)
        page.put_in_field(other)
        page.menu("N1", "compare1")
        self.assertEqual(page.settle(), "dialog")
        lines = driver.find_elements(By.CSS_SELECTOR, "#DifferenceList .item")
        self.assertEqual([line.text.split("：")[0] for line in lines], ["刘备", "关羽", "张飞"])
        lines[0].find_element(By.TAG_NAME, "input").click()
        page.settle()
        driver.find_element(By.ID, "Restore").click()
        self.assertEqual(page.settle(), "question")
        self.assertIn("关羽", page.question())
        page.answer("change")
        page.after()
        mine, theirs = bytearray(bytes.fromhex(FLOWS["file"])), other.read_bytes()
        for slot in (7, 9):  # 关羽 and 张飞 come over whole; 刘备 stays
            mine[HEADER + slot * SLOT:HEADER + (slot + 1) * SLOT] = theirs[HEADER + slot * SLOT:HEADER + (slot + 1) * SLOT]
        self.assertEqual(page.downloaded("svd_sys.sav"), bytes(mine))

    def test_the_language_item_shows_the_names_in_traditional_and_keeps_the_change(self):
        self.page.load("zh_CN")
        self.page.open_by_button(self.file)
        self.page.click("Button_Next")
        self.page.type("last_name", "云")
        self.page.menu("N4", "language1")
        seen = FLOWS["languageSwitch"]
        self.assertEqual(self.page.rows(), seen["rows"])
        self.assertEqual([self.page.text(n) for n in ("first_name", "last_name", "nick_name")],
                         seen["names"])
        self.assertEqual(self.page.title().startswith("*"), seen["changedMark"])
        # The window's own texts follow: the menu and the page's language.
        self.assertEqual(self.driver.find_element(By.ID, "N1").text, "檔案(F)")
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "zh-Hant")
        self.page.click("Save_Button")
        self.assertEqual(self.page.downloaded("svd_sys.sav").hex(), seen["expected"])

    def test_a_character_that_cannot_be_stored_is_refused_with_the_reason(self):
        self.page.load("zh_CN")
        self.page.open_by_button(self.file)
        self.page.type("last_name", "😀飞")
        self.assertEqual(self.page.text("last_name"), "飞")
        balloon = self.driver.find_element(By.ID, "balloon")
        self.assertTrue(balloon.is_displayed())
        self.assertIn("😀", balloon.text)

    def test_nothing_leaves_the_machine_during_a_whole_session(self):
        self.page.load("zh_CN")
        flow = next(f for f in FLOWS["flows"] if f["language"] == "zh_CN" and "skills" in f["name"])
        run_flow(self.page, flow, self.file)
        self.page.downloaded("svd_sys.sav")
        self.page.menu("N1", "restore1")
        self.driver.find_element(By.ID, "Cancel").click()
        self.page.after()
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertTrue(requests)
        for url in requests:
            self.assertTrue(url.startswith(PAGE.as_uri()) or url.startswith("blob:") or
                            url.startswith("data:"), url)
        # The page's own policy says so: no request, no eval, no script but its own.
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        self.assertIn("connect-src 'none'", policy)
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("unsafe-eval'", policy.replace("'wasm-unsafe-eval'", ""))
        self.assertNotIn("unsafe-inline", policy)
        # Nor did the page's policy have to stop anything.
        problems = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_a_save_writes_the_file_in_place_where_the_browser_may(self):
        # The browser's private files stand in for the player's: the same kind of handle a picker
        # or a drop gives, written with the same calls.
        self.page.load("zh_CN", keep_storage=True, address=self.host)  # a new browser keeps none
        original = bytes.fromhex(FLOWS["file"])
        flow = next(f for f in FLOWS["flows"] if f["language"] == "zh_CN" and f["name"].startswith("abilities"))
        self.open_private_file(original)
        self.page.type("Edit_wuli", "100")
        self.page.type("Edit_meili", "7")
        self.page.click("Save_Button")
        written = self.private_file()
        self.assertEqual(written.hex(), flow["expected"])
        # Written in place: no edited file downloaded, only the file as it was.
        self.assertEqual(self.page.downloaded("svd_sys.sav.bak"), original)
        self.assertFalse((self.downloads / "svd_sys.sav").exists())

    def test_a_slot_the_game_wrote_meanwhile_is_not_overwritten(self):
        self.page.load("zh_CN", keep_storage=True, address=self.host)  # a new browser keeps none
        original = bytearray.fromhex(FLOWS["file"])
        self.open_private_file(original)
        self.page.type("Edit_wuli", "100")
        # The game writes the shown character's slot meanwhile: its bytes count.
        game = self.driver.execute_async_script(
            "const done = arguments[0];"
            "(async () => { const root = await navigator.storage.getDirectory();"
            " const handle = await root.getFileHandle('svd_sys.sav');"
            " const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());"
            " for (let i = 0; i < bytes.length; ++i) bytes[i] ^= 0x5a;"
            " const w = await handle.createWritable(); await w.write(bytes); await w.close();"
            " return [...bytes]; })().then(done);")
        self.driver.find_element(By.ID, "Save_Button").click()
        self.assertEqual(self.page.settle(), "question")
        self.assertIn("已被游戏或其他程序修改", self.page.question())
        self.page.answer(key=Keys.ENTER)
        self.page.after()
        self.assertEqual(list(self.private_file()), game)

    def test_a_file_the_browser_will_not_write_is_downloaded_from_then_on(self):
        # A handle whose writing is refused, as a read-only file's or a denied permission's is.
        self.page.load("zh_CN")
        self.driver.execute_async_script(
            "const [hex, done] = arguments;"
            "const bytes = new Uint8Array(hex.match(/../g).map(h => parseInt(h, 16)));"
            "const file = new File([bytes], 'svd_sys.sav');"
            "San8Page.openFromHandle({ name: 'svd_sys.sav', getFile: async () => file,"
            " queryPermission: async () => 'granted',"
            " createWritable: async () => { throw new DOMException('只读', 'NotAllowedError'); } })"
            ".then(done);", FLOWS["file"])
        self.page.after()
        self.page.type("Edit_wuli", "100")
        self.driver.find_element(By.ID, "Save_Button").click()
        self.assertEqual(self.page.settle(), "question")
        self.assertIn("只读", self.page.question())
        self.page.answer(key=Keys.ENTER)
        self.page.after()
        first = self.page.downloaded("svd_sys.sav")
        # The next save goes on from what was downloaded, not from the unwritten file.
        self.page.type("Edit_meili", "7")
        self.page.click("Save_Button")
        flow = next(f for f in FLOWS["flows"] if f["language"] == "zh_CN" and f["name"].startswith("abilities"))
        self.assertEqual(self.page.downloaded("svd_sys.sav", other_than=first).hex(), flow["expected"])

    def test_backups_are_kept_in_the_browser_and_restored(self):
        self.page.load("zh_CN")
        self.page.open_by_button(self.file)
        self.page.type("Edit_wuli", "100")
        self.page.click("Save_Button")
        edited = self.page.downloaded("svd_sys.sav")
        self.assertNotEqual(edited.hex(), FLOWS["file"])
        # Another visit: the edited file opened again, its backups still there.
        self.fresh_downloads()
        edited_file = self.scratch / "svd_sys.sav"
        edited_file.write_bytes(edited)
        self.page.load("zh_CN", keep_storage=True)
        self.page.open_by_button(edited_file)
        self.page.menu("N1", "restore1")
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#BackupList .item")
        self.assertGreaterEqual(len(rows), 1)
        ticks = self.driver.find_elements(By.CSS_SELECTOR, "#DifferenceList .item")
        self.assertEqual(len(ticks), 1)
        self.assertIn("100", ticks[0].text)
        self.driver.find_element(By.ID, "Restore").click()
        self.assertEqual(self.page.settle(), "question")
        self.page.answer("change")
        self.page.after()
        self.assertEqual(self.page.downloaded("svd_sys.sav").hex(), FLOWS["file"])


def main():
    global PAGE, FLOWS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--flows", required=True)
    args, rest = parser.parse_known_args()
    PAGE = pathlib.Path(args.page).resolve()
    FLOWS = json.loads(subprocess.run([args.flows], check=True, capture_output=True).stdout)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
