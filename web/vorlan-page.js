// The page's script: it loads the WebAssembly document and view (vorlan.mjs) and forwards the
// canvas's pointer and key events, the toolbar and the shortcuts to the view's handlers, as the
// desktop window does. The view draws itself on the canvas through the page's drawing surface;
// its boxes are this page's dialog.
import createVorlan from "./vorlan.mjs";

const $ = (id) => document.getElementById(id);
const canvas = $("view");
const scroller = $("scroller");
const FONT = '14px "DejaVu Sans", sans-serif';
// The most pixels a canvas keeps behind the screen; a larger zoomed drawing is kept at fewer
// pixels per screen pixel rather than not at all.
const MOST_CANVAS_PIXELS = 32 * 1024 * 1024, MOST_CANVAS_SIDE = 16384;

// --- The port: a modal dialog in the page, answered by a promise --------------------------
function showMessage(text, withCancel) {
    const dialog = $("message");
    $("message-text").textContent = text;
    $("message-cancel").hidden = !withCancel;
    dialog.returnValue = "";
    return new Promise((resolve) => {
        dialog.addEventListener("close", () => {
            resolve(dialog.returnValue === "ok");
            canvas.focus();
        }, { once: true });
        dialog.showModal();
        $("message-ok").focus();
    });
}

let repaintWanted = false;
function requestRepaint() {
    if (!repaintWanted) {
        repaintWanted = true;
        requestAnimationFrame(() => { if (idle) paint(); });
    }
}

const vorlan = await createVorlan({ ctx: canvas.getContext("2d"), showMessage, requestRepaint });
const call = (name, ...args) => vorlan.ccall(name, "number", args.map(() => "number"), args);
const text = (name, ...args) => vorlan.ccall(name, "string", args.map(() => "number"), args);

// One handler runs at a time: a handler waiting on a dialog holds the queue, as a modal box
// holds the window.
let queue = Promise.resolve();
let idle = true;
function run(name, ...args) {
    queue = queue.then(async () => {
        idle = false;
        try {
            await vorlan.ccall(name, null, args.map(() => "number"), args, { async: true });
        } finally {
            idle = true;
        }
        paint();
    });
    return queue;
}

// --- Painting -------------------------------------------------------------------------------
function prepare(ctx) {
    ctx.font = FONT;
    vorlan.ctx = ctx;
}

// Canvas pixels per page pixel: the screen's, or fewer for a canvas too large to keep.
function backingRatio(width, height) {
    return Math.min(window.devicePixelRatio || 1, MOST_CANVAS_SIDE / width,
                    MOST_CANVAS_SIDE / height, Math.sqrt(MOST_CANVAS_PIXELS / (width * height)));
}

// The canvas is the drawing at the view's zoom, in page pixels; the context draws in the
// drawing's pixels, scaled by the zoom.
function paint() {
    repaintWanted = false;
    const ctx = canvas.getContext("2d");
    let zoom = 1;
    for (let pass = 0; pass < 2; ++pass) {
        prepare(ctx);
        const drop = call("vorlan_text_drop");
        call("vorlan_fit_canvas", scroller.clientWidth, scroller.clientHeight);
        const width = call("vorlan_canvas_width"), height = call("vorlan_canvas_height");
        zoom = call("vorlan_zoom");
        const ratio = backingRatio(width, height);
        const pixelsWide = Math.round(width * ratio), pixelsHigh = Math.round(height * ratio);
        if (canvas.width !== pixelsWide || canvas.height !== pixelsHigh) {
            canvas.width = pixelsWide;
            canvas.height = pixelsHigh;
        }
        canvas.style.width = width + "px";
        canvas.style.height = height + "px";
        ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
        ctx.fillStyle = "#fff";
        ctx.fillRect(0, 0, width, height);
        ctx.setTransform(ratio * zoom, 0, 0, ratio * zoom, 0, 0);
        prepare(ctx);
        call("vorlan_paint", scroller.scrollLeft, scroller.scrollTop,
             scroller.scrollLeft + scroller.clientWidth, scroller.scrollTop + scroller.clientHeight);
        // Bent arrows or wrapped rows moved the text: once more with the canvas grown for it.
        if (call("vorlan_text_drop") === drop) break;
    }
    $("results").textContent = text("vorlan_results");
    $("status").textContent = (call("vorlan_is_modified") ? "Modified · " : "") + fileName;
    $("zoom-level").textContent = `${Math.round(zoom * 100)}%`;
}

// --- Zoom, by the view's steps ------------------------------------------------------------
// `step` sets the zoom in the module and gives it back. The drawing point (x, y), in the
// drawing's pixels, is then seen at (atX, atY) of the scroller, as the window keeps it.
function applyZoom(step, x, y, atX, atY) {
    const zoom = step();
    paint();
    scroller.scrollLeft = x * zoom - atX;
    scroller.scrollTop = y * zoom - atY;
}
function zoomKeeping(step, x, y, atX, atY) {
    queue = queue.then(() => applyZoom(step, x, y, atX, atY));
    return queue;
}
// Keeping the drawing point under (atX, atY) of the scroller where it is.
function zoomAround(step, atX, atY) {
    queue = queue.then(() => {
        const zoom = call("vorlan_zoom");
        applyZoom(step, (scroller.scrollLeft + atX) / zoom, (scroller.scrollTop + atY) / zoom,
                  atX, atY);
    });
    return queue;
}
const middle = () => [scroller.clientWidth / 2, scroller.clientHeight / 2];
const zoomIn = () => zoomAround(() => call("vorlan_zoom_in"), ...middle());
const zoomOut = () => zoomAround(() => call("vorlan_zoom_out"), ...middle());
const zoomActual = () => zoomAround(() => call("vorlan_zoom_actual"), 0, 0);
// The scroller's whole size: once fitted, the drawing needs no scroll bars.
const zoomFit = () => zoomKeeping(
    () => call("vorlan_zoom_fit", scroller.offsetWidth, scroller.offsetHeight), 0, 0, 0, 0);

// Ctrl and the wheel (or a touchpad's pinch, which Chromium gives as one) zoom around the
// pointer, a step for each notch of a mouse wheel.
let wheeled = 0;
scroller.addEventListener("wheel", (e) => {
    if (!e.ctrlKey) return;
    e.preventDefault();
    wheeled += e.deltaMode === 0 ? e.deltaY : e.deltaY * 40;
    if (Math.abs(wheeled) < 50) return;
    const out = wheeled > 0;
    wheeled = 0;
    const area = scroller.getBoundingClientRect();
    zoomAround(() => call(out ? "vorlan_zoom_out" : "vorlan_zoom_in"),
               e.clientX - area.left - scroller.clientLeft, e.clientY - area.top - scroller.clientTop);
}, { passive: false });

// --- Pointer and keys on the canvas ---------------------------------------------------------
// Positions go to the view in page pixels on the canvas; the module divides by the zoom.
//
// A finger's press waits until it moves or lifts, so that a second finger can still make it a
// pinch: two fingers zoom around their middle and move the drawing with it, and give the view
// no press at all.
const TOUCH_SLOP = 8;
const fingers = new Map();  // pointer id -> its last position in the scroller
let waiting = null;         // a finger's press not yet given to the view
let pressed = null;         // the pointer whose press the view has
let pinch = null;           // the drawing point between the fingers, and the start
function scrollerPoint(e) {
    const area = scroller.getBoundingClientRect();
    return [e.clientX - area.left - scroller.clientLeft, e.clientY - area.top - scroller.clientTop];
}
function fingerSpread() {
    const [a, b] = [...fingers.values()];
    return { distance: Math.hypot(a[0] - b[0], a[1] - b[1]) || 1,
             middle: [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2] };
}
canvas.addEventListener("pointerdown", (e) => {
    canvas.focus();
    e.preventDefault();
    if (e.pointerType === "touch") {
        fingers.set(e.pointerId, scrollerPoint(e));
        canvas.setPointerCapture(e.pointerId);
        if (fingers.size === 2 && pressed === null) {
            waiting = null;
            const { distance, middle } = fingerSpread();
            const zoom = call("vorlan_zoom");
            pinch = { distance, zoom, x: (scroller.scrollLeft + middle[0]) / zoom,
                      y: (scroller.scrollTop + middle[1]) / zoom };
        } else if (fingers.size === 1 && pinch === null) {
            waiting = { id: e.pointerId, x: e.offsetX, y: e.offsetY };
        }
        return;
    }
    if (e.button === 0) {
        canvas.setPointerCapture(e.pointerId);
        pressed = e.pointerId;
        run("vorlan_press", e.offsetX, e.offsetY);
    } else if (e.button === 2) {
        run("vorlan_right", e.offsetX, e.offsetY);
    }
});
canvas.addEventListener("pointermove", (e) => {
    if (fingers.has(e.pointerId)) {
        fingers.set(e.pointerId, scrollerPoint(e));
        if (pinch && fingers.size === 2) {
            const { distance, middle } = fingerSpread();
            const zoom = pinch.zoom * distance / pinch.distance;
            zoomKeeping(() => call("vorlan_zoom_to", zoom), pinch.x, pinch.y, ...middle);
            return;
        }
        if (waiting && waiting.id === e.pointerId &&
            Math.hypot(e.offsetX - waiting.x, e.offsetY - waiting.y) > TOUCH_SLOP) {
            run("vorlan_press", waiting.x, waiting.y);
            waiting = null;
            pressed = e.pointerId;
        }
    }
    if (pressed === e.pointerId) run("vorlan_move", e.offsetX, e.offsetY);
});
function pointerEnded(e) {
    if (waiting && waiting.id === e.pointerId && e.type === "pointerup") {
        run("vorlan_press", waiting.x, waiting.y);  // a tap
        run("vorlan_release", waiting.x, waiting.y);
    } else if (pressed === e.pointerId) {
        run("vorlan_release", e.offsetX, e.offsetY);
    }
    if (waiting && waiting.id === e.pointerId) waiting = null;
    if (pressed === e.pointerId) pressed = null;
    fingers.delete(e.pointerId);
    if (fingers.size === 0) pinch = null;  // a finger left after a pinch presses nothing
}
canvas.addEventListener("pointerup", pointerEnded);
canvas.addEventListener("pointercancel", pointerEnded);
canvas.addEventListener("contextmenu", (e) => e.preventDefault());
canvas.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;  // commands: see the shortcuts below
    if (e.key === "Backspace") run("vorlan_char", 8);
    else if (e.key === "Escape") run("vorlan_char", 27);  // gives up a pending arrow
    else if (e.key === "Delete") run("vorlan_delete_selected");
    else if (e.key === "Tab") run("vorlan_select_next", e.shiftKey ? 0 : 1);
    else if ([...e.key].length === 1) run("vorlan_char", e.key.codePointAt(0));
    else return;
    e.preventDefault();
});
scroller.addEventListener("scroll", () => requestRepaint());
window.addEventListener("resize", () => requestRepaint());

// --- Files: open by the file chooser, save as a download ------------------------------------
let fileName = "Untitled.quiver";
function download(name, content, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([content], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
function save() {
    queue = queue.then(() => {
        download(fileName, text("vorlan_serialize"), "application/json");
        call("vorlan_mark_saved");
        paint();
    });
}
async function confirmDiscard() {
    return !call("vorlan_is_modified") ||
        await showMessage("The document has unsaved changes. Discard them?", true);
}
async function openText(name, content) {
    const ptr = vorlan._malloc(content.length * 4 + 1);
    vorlan.stringToUTF8(content, ptr, content.length * 4 + 1);
    const problem = text("vorlan_deserialize", ptr);
    vorlan._free(ptr);
    if (problem) {
        await showMessage(`Cannot open ${name}: ${problem}`, false);
    } else {
        fileName = name;
    }
    paint();
}
$("file").addEventListener("change", async () => {
    const file = $("file").files[0];
    $("file").value = "";
    if (file && await confirmDiscard()) {
        queue = queue.then(async () => openText(file.name, await file.text()));
    }
});
function open() { $("file").click(); }
async function newDocument() {
    if (await confirmDiscard()) {
        queue = queue.then(() => { call("vorlan_new_document"); fileName = "Untitled.quiver"; paint(); });
    }
}

// --- The picture as SVG: the same drawing through a context that writes SVG -----------------
function svgContext(measure) {
    const parts = [];
    let path = "";
    const esc = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    const ctx = {
        strokeStyle: "#000", fillStyle: "#000", lineWidth: 1, font: FONT, textBaseline: "alphabetic",
        measureText: (s) => measure.measureText(s),
        beginPath() { path = ""; },
        moveTo(x, y) { path += `M${x} ${y}`; },
        lineTo(x, y) { path += `L${x} ${y}`; },
        bezierCurveTo(a, b, c, d, x, y) { path += `C${a} ${b} ${c} ${d} ${x} ${y}`; },
        closePath() { path += "Z"; },
        rect(x, y, w, h) { path += `M${x} ${y}h${w}v${h}h${-w}Z`; },
        ellipse(cx, cy, rx, ry, rot, from, to, anticlockwise) {
            const at = (t) => `${cx + rx * Math.cos(t)} ${cy + ry * Math.sin(t)}`;
            if (!anticlockwise && to - from >= 2 * Math.PI - 1e-9) {
                path += `M${at(0)}A${rx} ${ry} 0 1 1 ${at(Math.PI)}A${rx} ${ry} 0 1 1 ${at(0)}`;
                return;
            }
            let sweep = ((from - to) % (2 * Math.PI) + 2 * Math.PI) % (2 * Math.PI);
            path += `M${at(from)}A${rx} ${ry} 0 ${sweep > Math.PI ? 1 : 0} 0 ${at(to)}`;
        },
        stroke() { parts.push(`<path d="${path}" fill="none" stroke="${this.strokeStyle}"/>`); },
        fill() { parts.push(`<path d="${path}" fill="${this.fillStyle}"/>`); },
        fillRect(x, y, w, h) {
            parts.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${this.fillStyle}"/>`);
        },
        fillText(s, x, y) {
            parts.push(`<text x="${x}" y="${y}" fill="${this.fillStyle}" xml:space="preserve">${esc(s)}</text>`);
        },
        svg(width, height) {
            return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" ` +
                `width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" ` +
                `font-family="DejaVu Sans, sans-serif" font-size="14">\n` +
                `<rect width="100%" height="100%" fill="#fff"/>\n${parts.join("\n")}\n</svg>\n`;
        },
    };
    return ctx;
}
// Pictures are drawn at zoom 1, whatever the page's zoom.
const pictureName = (ending) => fileName.replace(/\.quiver$/i, "") + ending;
function exportSvg() {
    queue = queue.then(() => {
        const measure = document.createElement("canvas").getContext("2d");
        measure.font = FONT;
        const ctx = svgContext(measure);
        vorlan.ctx = ctx;
        const alone = $("quiver-alone").checked ? 1 : 0;
        const width = call("vorlan_picture_width", alone), height = call("vorlan_picture_height", alone);
        call("vorlan_paint_picture", alone);
        download(pictureName(".svg"), ctx.svg(width, height), "image/svg+xml");
        paint();
    });
}
// The picture as TikZ for LaTeX, the one the window exports.
function exportTikz() {
    queue = queue.then(() => {
        download(pictureName(".tex"), text("vorlan_tikz", $("quiver-alone").checked ? 1 : 0),
                 "application/x-tex");
    });
}

// --- Toolbar and shortcuts --------------------------------------------------------------------
const calculations = [];
for (let row = 0; row < call("vorlan_calculation_count"); ++row) {
    const label = text("vorlan_calculation_label", row).replace("&", "");
    const keys = text("vorlan_calculation_keys", row);
    const button = document.createElement("button");
    button.textContent = label;
    button.title = `${keys} or Alt+${row + 1}`;
    button.dataset.calculation = row;
    button.addEventListener("click", () => run("vorlan_calculate", row));
    $("calculations").append(button, " ");
    calculations.push({ row, keys });
}
$("new").addEventListener("click", newDocument);
$("open").addEventListener("click", open);
$("save").addEventListener("click", save);
$("svg").addEventListener("click", exportSvg);
$("tikz").addEventListener("click", exportTikz);
$("zoom-in").addEventListener("click", zoomIn);
$("zoom-out").addEventListener("click", zoomOut);
$("zoom-actual").addEventListener("click", zoomActual);
$("zoom-fit").addEventListener("click", zoomFit);
$("edit").addEventListener("click", () => run("vorlan_edit_quiver"));
$("dimension").addEventListener("click", () => run("vorlan_set_dimension"));
$("undo").addEventListener("click", () => run("vorlan_undo"));
$("redo").addEventListener("click", () => run("vorlan_redo"));

// Shortcuts as the window's, in the form "Ctrl+Shift+G"; the browser keeps some for itself
// (Ctrl+T, Ctrl+N), so each calculation also has Alt and its number.
function keysOf(e) {
    const key = e.key.length === 1 ? e.key.toUpperCase() : e.key;
    return (e.ctrlKey || e.metaKey ? "Ctrl+" : "") + (e.altKey ? "Alt+" : "") +
        (e.shiftKey ? "Shift+" : "") + key;
}
const commands = {
    "Ctrl+E": () => run("vorlan_edit_quiver"),
    "Ctrl+D": () => run("vorlan_set_dimension"),
    "Ctrl+Z": () => run("vorlan_undo"),
    "Ctrl+Y": () => run("vorlan_redo"),
    "Ctrl+Shift+Z": () => run("vorlan_redo"),
    "Ctrl+S": save,
    "Ctrl+O": open,
    "Ctrl+Alt+N": newDocument,
    // The browser's own page zoom gives these up to the page.
    "Ctrl++": zoomIn,
    "Ctrl+=": zoomIn,
    "Ctrl+Shift++": zoomIn,
    "Ctrl+Shift+=": zoomIn,
    "Ctrl+-": zoomOut,
    "Ctrl+0": zoomActual,
};
for (const { row, keys } of calculations) {
    commands[keys] = () => run("vorlan_calculate", row);
    commands[`Alt+${row + 1}`] = () => run("vorlan_calculate", row);
}
document.addEventListener("keydown", (e) => {
    if ($("message").open) return;
    const command = commands[keysOf(e)];
    if (command) {
        e.preventDefault();
        command();
    }
});
window.addEventListener("beforeunload", (e) => {
    if (call("vorlan_is_modified")) e.preventDefault();
});

paint();
canvas.focus();
// For tests and scripts: the page is ready, and what it holds.
window.vorlanPage = {
    ready: true,
    results: () => text("vorlan_results"),
    stored: () => text("vorlan_serialize"),
    idle: () => queue,
    zoom: () => call("vorlan_zoom"),
};
