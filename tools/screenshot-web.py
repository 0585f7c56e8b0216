#!/usr/bin/python3
"""The web page's screenshots for the README and the guides, in headless Chromium: the sample
file opened, 关羽 chosen, in simplified (docs/web-page.png) and traditional Chinese
(docs/web-page-zh_TW.png). Usage: screenshot-web.py PAGE SAMPLE_FILE"""
import pathlib
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def shoot(page, sample, language, out):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=900,700",
                     "--hide-scrollbars"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(page.as_uri() + "?language=" + language)
        time.sleep(1)
        driver.find_element("id", "open_input").send_keys(str(sample))
        driver.find_element("id", "Load_Button").click()
        time.sleep(0.5)
        driver.find_element("id", "StringGrid_row1").click()
        time.sleep(0.5)
        driver.find_element("id", "MainForm").screenshot(str(out))
    finally:
        driver.quit()


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    sample = pathlib.Path(sys.argv[2]).resolve()
    docs = pathlib.Path(__file__).resolve().parent.parent / "docs"
    shoot(page, sample, "zh_CN", docs / "web-page.png")
    shoot(page, sample, "zh_TW", docs / "web-page-zh_TW.png")


if __name__ == "__main__":
    main()
