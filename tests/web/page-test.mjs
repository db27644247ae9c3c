// The web page in headless Chromium, used as a user would: the 3-Kronecker quiver drawn with
// the mouse (every question answered in the page's dialog), the dimension vector (2,7) typed,
// every calculation run and its line found in the log as the calculator prints it; undo and
// redo; the picture exported as SVG; the document saved as a download and opened again by the
// file chooser. Then zoom: by the button, the keys, Ctrl and the wheel, and a two-finger pinch,
// a vertex clicked (and tapped) where it is seen zoomed; pictures that do not depend on the
// zoom, TikZ as the native calculator writes it; Fit to window with a wide quiver.
//
//     node tests/web/page-test.mjs BUILD_WEB_DIR NATIVE_CALC [SCREENSHOT.png [ZOOMED.png]]
//
// Exit status 77 (a skip) where chromium, puppeteer-core (npm ci in tests/web) or the built
// page is missing.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import process from "node:process";

const [site, calc, screenshot, zoomedShot] = process.argv.slice(2);
const chromium = "/usr/bin/chromium";
const skip = (why) => { console.log(`page-test: ${why}: skipped`); process.exit(77); };
if (!existsSync(chromium)) skip("no chromium");
if (!existsSync(join(site, "index.html"))) skip(`no page in ${site} (scripts/build-web builds it)`);
let puppeteer;
try {
    puppeteer = (await import("puppeteer-core")).default;
} catch {
    skip("no puppeteer-core (npm ci in tests/web)");
}

const failures = [];
function check(ok, what) {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (!ok) failures.push(what);
}

// The calculator's own lines for the same document, the reference of the page's log.
const expected = execFileSync(calc, ["--vertices", "2", "--arrows", "1>2,1>2,1>2", "--dim", "2,7",
    "--width", "100000", "tits", "generic", "right", "left", "ss"], { encoding: "utf8" })
    .trim().split("\n");

// A static server on a free port, as python3 -m http.server serves the page anywhere.
const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"],
    { cwd: site, stdio: ["ignore", "pipe", "ignore"] });
const port = await new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (d) => {
        seen += d;
        const m = seen.match(/port (\d+)/);
        if (m) resolve(Number(m[1]));
    });
    server.on("exit", () => reject(new Error("the server stopped")));
});

const downloads = mkdtempSync(join(tmpdir(), "vorlan-page-"));
const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync",
    // Containers often give /dev/shm only a few megabytes, too few for the renderer.
    "--disable-dev-shm-usage"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: "new", args,
    protocolTimeout: 120000 });
try {
    const page = await browser.newPage();
    page.setDefaultTimeout(60000);
    page.on("pageerror", (e) => check(false, `no script error (${e.message})`));
    await page.setViewport({ width: 1200, height: 700 });
    const session = await page.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

    const started = Date.now();
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: "load" });
    await page.waitForFunction(() => window.vorlanPage && window.vorlanPage.ready);
    console.log(`page-test: interactive after ${Date.now() - started} ms`);

    const canvas = await page.$("#view");
    const box = await canvas.boundingBox();
    const idle = () => page.evaluate(() => window.vorlanPage.idle());
    // A click on the canvas, with the dialog it opens answered by OK.
    async function click(x, y, answers = 1) {
        await page.mouse.click(box.x + x, box.y + y);
        for (let k = 0; k < answers; ++k) {
            await page.waitForSelector("#message[open]");
            await page.click("#message-ok");
            await page.waitForSelector("#message:not([open])");
        }
        await idle();
    }
    const one = [200, 220], two = [420, 220];
    await click(...one);  // "add a vertex here?"
    await click(...two);
    for (let k = 0; k < 3; ++k) {
        await click(...one);     // "add an arrow from here?"
        await click(...two, 0);  // its head
    }
    const threeArrows = await page.evaluate(() => window.vorlanPage.stored());
    const stored = JSON.parse(threeArrows);
    check(JSON.stringify(stored).split("").length > 0 && /"arrows"|arrow/i.test(threeArrows),
        "the stored form names the arrows");

    // Undo takes the third arrow away, redo brings it back.
    await page.keyboard.down("Control"); await page.keyboard.press("z"); await page.keyboard.up("Control");
    await idle();
    const undone = await page.evaluate(() => window.vorlanPage.stored());
    check(undone !== threeArrows, "undo changes the document");
    await page.click("#redo");
    await idle();
    check(await page.evaluate(() => window.vorlanPage.stored()) === threeArrows,
        "redo gives the three arrows back");

    // Dimension entry: the mode, a vertex clicked, digits typed.
    await page.click("#dimension");
    await idle();
    await click(...one, 0);
    await page.keyboard.type("2");
    await click(...two, 0);
    await page.keyboard.type("7");
    await idle();

    // Every calculation, by its button; the log holds the calculator's lines.
    const buttons = await page.$$("#calculations button");
    check(buttons.length === 5, "five calculation buttons");
    for (const b of buttons) {
        await b.click();
        await idle();
    }
    const results = (await page.evaluate(() => window.vorlanPage.results())).trim().split("\n");
    for (const line of expected) {
        check(results.includes(line), `the log holds "${line}"`);
    }
    if (screenshot) await page.screenshot({ path: screenshot });

    // A download's file, once the browser has written it: the names of those not seen before.
    const seen = new Set();
    async function downloaded(ending) {
        const deadline = Date.now() + 60000;
        let found = [];
        while (Date.now() < deadline) {
            found = readdirSync(downloads).filter((f) => f.endsWith(ending) && !seen.has(f));
            if (found.length) break;
            await new Promise((r) => setTimeout(r, 100));
        }
        found.forEach((f) => seen.add(f));
        return found;
    }

    // The picture as SVG: the same drawing, its vertex numbers and log lines as texts.
    await page.click("#svg");
    await idle();
    const pictures = await downloaded(".svg");
    const svg = pictures.length === 1 ? readFileSync(join(downloads, pictures[0]), "utf8") : "";
    check(svg.includes("<svg") && svg.includes(">2</text>") && svg.includes("Generic (2,7)"),
        "Export SVG downloads the picture with its texts");
    // The browser writes a download of the same name over the old file: the next is then new.
    pictures.forEach((f) => { rmSync(join(downloads, f)); seen.delete(f); });

    // Save (a download), a new document, and the saved one opened again.
    const before = await page.evaluate(() => window.vorlanPage.stored());
    await page.click("#save");
    await idle();
    const saved = await downloaded(".quiver");
    check(saved.length === 1, "Save downloads a .quiver file");
    const file = join(downloads, saved[0] ?? "none");
    check(saved.length === 1 && readFileSync(file, "utf8") === before,
        "the file holds the stored form");
    await page.click("#new");
    await idle();
    check(await page.evaluate(() => window.vorlanPage.stored()) !== before, "New empties the page");
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await chooser.accept([file]);
    await page.waitForFunction((text) => window.vorlanPage.stored() === text, {}, before);
    check(true, "the saved file opens again as it was");

    // --- Zoom ---------------------------------------------------------------------------------
    const zoom = () => page.evaluate(() => window.vorlanPage.zoom());
    const ctrl = async (key) => {
        await page.keyboard.down("Control"); await page.keyboard.press(key); await page.keyboard.up("Control");
        await idle();
    };
    await page.click("#zoom-in");
    await idle();
    check(await zoom() === 1.25, "Zoom in takes the next step, 125%");
    await ctrl("Equal");
    check(await zoom() === 1.5, "Ctrl+= zooms in, to 150%");
    const scroller = await (await page.$("#scroller")).boundingBox();
    await page.mouse.move(scroller.x + 300, scroller.y + 200);
    await page.keyboard.down("Control");
    await page.mouse.wheel({ deltaY: -100 });
    await page.keyboard.up("Control");
    await page.waitForFunction(() => window.vorlanPage.zoom() === 2);
    await idle();
    check(await page.$eval("#zoom-level", (e) => e.textContent) === "200%", "Ctrl and the wheel zoom to 200%");

    // Pictures are the document's at zoom 1: the SVG is the one exported at 100%. (Before a
    // vertex is selected: a picture shows the selection, as the window's export does.)
    await page.click("#svg");
    await idle();
    const again = await downloaded(".svg");
    check(again.length === 1 && readFileSync(join(downloads, again[0]), "utf8") === svg,
        "Export SVG at 200% gives the picture exported at 100%");

    // TikZ: the native calculator's picture of the same file, its text measured by the page.
    await page.click("#tikz");
    await idle();
    const tex = await downloaded(".tex");
    const tikz = tex.length === 1 ? readFileSync(join(downloads, tex[0]), "utf8") : "";
    const nativeTex = join(downloads, "native.tex");
    execFileSync(calc, ["--quiver", file, "--picture", nativeTex]);
    seen.add("native.tex");
    const native = readFileSync(nativeTex, "utf8");
    check(tikz.startsWith("\\begin{tikzpicture}[x=1pt, y=-1pt") && tikz.endsWith("\\end{tikzpicture}\n"),
        "Export TikZ downloads a tikzpicture");
    const lines = (t, start) => t.split("\n").filter((l) => l.startsWith(start));
    check(lines(tikz, "\\node[vertex] (v1) at").length === 1 &&
        lines(tikz, "\\node[vertex] (v2) at").length === 1 &&
        lines(tikz, "\\draw[->] (v1) -- node[count] {3} (v2);").length === 1,
        "the TikZ nodes are named v1, v2, the arrows drawn between them");
    check(tikz.includes("{2: Generic (2,7)=2*(1,3)+(0,1)}"), "the TikZ picture holds the log");
    check(tikz === native, "the page's TikZ picture is the native calculator's, byte for byte");
    // With "Quiver alone": the cropped pictures, the TikZ one as the calculator's --crop.
    tex.forEach((f) => { rmSync(join(downloads, f)); seen.delete(f); });
    again.forEach((f) => { rmSync(join(downloads, f)); seen.delete(f); });
    await page.click("#quiver-alone");
    await page.click("#tikz");
    await idle();
    const aloneTex = await downloaded(".tex");
    execFileSync(calc, ["--quiver", file, "--crop", "--picture", nativeTex]);
    check(aloneTex.length === 1 && readFileSync(join(downloads, aloneTex[0]), "utf8") ===
        readFileSync(nativeTex, "utf8"), "the quiver alone in TikZ is the calculator's --crop picture");
    await page.click("#svg");
    await idle();
    const aloneSvg = await downloaded(".svg");
    const cropped = aloneSvg.length === 1 ? readFileSync(join(downloads, aloneSvg[0]), "utf8") : "";
    check(cropped.includes(">3</text>") && !cropped.includes("Generic") &&
        Number(cropped.match(/width="(\d+)"/)?.[1]) < 300,
        "the quiver alone in SVG: the quiver cropped, without the log");
    await page.click("#quiver-alone");

    // A vertex clicked where it is seen at 200% is selected: the digit typed is its entry.
    const vertexAt = async (v) => JSON.parse(await page.evaluate(() => window.vorlanPage.stored())).vertices[v];
    const dimOf = async (v) => (await vertexAt(v)).dim;
    async function clickVertex(v, zoomed, how = "mouse") {
        const { x, y } = await vertexAt(v);
        const area = await canvas.boundingBox();  // moves with the scroll
        const at = [area.x + x * zoomed, area.y + y * zoomed];
        if (how === "mouse") {
            await page.mouse.click(...at);
        } else {
            for (const type of ["touchStart", "touchEnd"]) {
                await session.send("Input.dispatchTouchEvent",
                    { type, touchPoints: type === "touchEnd" ? [] : [{ x: at[0], y: at[1], id: 1 }] });
            }
        }
        await idle();
    }
    await page.evaluate(() => { const s = document.getElementById("scroller"); s.scrollLeft = s.scrollTop = 0; });
    await clickVertex(1, 2);
    await page.keyboard.type("4");
    await idle();
    check(await dimOf(1) === 74, "a click on vertex 2 at 200% selects it (its entry is now 74)");
    await page.keyboard.press("Backspace");
    await idle();
    if (zoomedShot) await page.screenshot({ path: zoomedShot });

    await ctrl("Digit0");
    check(await zoom() === 1, "Ctrl+0 gives the actual size");
    await ctrl("Minus");
    check(await zoom() === 0.8, "Ctrl+- zooms out, to 80%");
    await page.click("#zoom-actual");
    await idle();
    check(await zoom() === 1, "Actual size gives 100%");

    // Two fingers spread to twice their distance zoom to 200%; no press reaches the view.
    const stillBefore = await page.evaluate(() => window.vorlanPage.stored());
    const mid = [scroller.x + 300, scroller.y + 250];
    const fingers = (d) => [{ x: mid[0] - d / 2, y: mid[1], id: 1 }, { x: mid[0] + d / 2, y: mid[1], id: 2 }];
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(100) });
    for (const d of [120, 150, 180, 200]) {
        await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(d) });
    }
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await idle();
    check(Math.abs(await zoom() - 2) < 1e-9, "a pinch to twice the distance zooms to 200%");
    check(await page.$("#message[open]") === null &&
        await page.evaluate(() => window.vorlanPage.stored()) === stillBefore, "a pinch presses nothing");
    // A tap at 200% on vertex 1 selects it.
    await clickVertex(0, 2, "touch");
    await page.keyboard.type("5");
    await idle();
    check(await dimOf(0) === 25, "a tap on vertex 1 at 200% selects it (its entry is now 25)");

    // Fit to window: a quiver wider than the window is seen whole, and its far vertex is hit
    // where it is seen.
    const wide = join(downloads, "wide.quiver");
    writeFileSync(wide, JSON.stringify({ format: "vorlan quiver", version: 1, mode: "calculate",
        vertices: [{ x: 60, y: 100, dim: 1, arrows: [1] }, { x: 3000, y: 160, dim: 1, arrows: [] }],
        order: [1, 0], log: { lineCount: 0, calculationCount: 0, lines: [] } }));
    seen.add("wide.quiver");
    const [wideChooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await wideChooser.accept([wide]);
    await page.waitForSelector("#message[open]");  // the unsaved changes: discard them
    await page.click("#message-ok");
    await page.waitForFunction(() => JSON.parse(window.vorlanPage.stored()).vertices.length === 2 &&
        JSON.parse(window.vorlanPage.stored()).vertices[1].x === 3000);
    await idle();
    await page.click("#zoom-fit");
    await idle();
    const fitted = await zoom();
    const overflow = await page.$eval("#scroller", (s) => s.scrollWidth - s.clientWidth);
    check(fitted < 0.35 && fitted >= 0.25 && overflow <= 0,
        `Fit to window shows the wide quiver whole (zoom ${fitted.toFixed(3)}, overflow ${overflow})`);
    await clickVertex(1, fitted);
    await page.keyboard.type("3");
    await idle();
    check(await dimOf(1) === 13, "a click on the far vertex of the fitted quiver selects it");
} finally {
    await browser.close();
    server.kill();
    if (process.env.KEEP_DOWNLOADS) console.log(`downloads kept in ${downloads}`);
    else rmSync(downloads, { recursive: true, force: true });
}
if (failures.length) {
    console.log(`page-test: ${failures.length} checks failed`);
    process.exit(1);
}
console.log("page-test: every check passed");
