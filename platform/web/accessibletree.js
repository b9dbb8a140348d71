// SPDX-License-Identifier: MIT
// The page's side of the accessible tree (accessibletree.cpp): an element for
// each control, where the control shows, under the program's screen, which
// takes every click and key; a screen reader reads them and presses them.
mergeInto(LibraryManager.library, {
    $dornaveyAccessible: {
        root: null,
        // The element of each control by its id, kept while the control lasts,
        // so that a screen reader's place in the page stays where it was. Made
        // with the first tree, as the library's objects are written out as text.
        elements: null,

        make: function() {
            const screen = (Module['qtContainerElements'] || [])[0];
            const root = document.createElement('div');
            root.className = 'accessible';
            root.setAttribute('aria-label', document.title);
            if (screen && screen.parentNode)
                screen.parentNode.insertBefore(root, screen.nextSibling);
            else
                document.body.appendChild(root);
            return root;
        },

        element: function(node) {
            let element = this.elements.get(node.id);
            if (!element) {
                element = document.createElement(node.role === 'text' ? 'span' : 'div');
                element.addEventListener('click', function(event) {
                    event.preventDefault();
                    _dornavey_press_accessible(node.id);
                });
                this.elements.set(node.id, element);
            }
            return element;
        },

        set: function(element, name, value) {
            if (value === undefined || value === null || value === '') {
                if (element.hasAttribute(name))
                    element.removeAttribute(name);
            } else if (element.getAttribute(name) !== String(value)) {
                element.setAttribute(name, String(value));
            }
        },

        update: function(node, seen) {
            const element = this.element(node);
            seen.add(node.id);
            const role = node.role === 'text' ? '' : node.role;
            this.set(element, 'role', role);
            if (node.role === 'text') {
                const text = node.value || node.name;
                if (element.textContent !== text)
                    element.textContent = text;
            } else {
                this.set(element, 'aria-label', node.name);
            }
            this.set(element, 'aria-description', node.description);
            this.set(element, 'aria-disabled', node.disabled ? 'true' : '');
            this.set(element, 'aria-checked', node.checked);
            this.set(element, 'aria-expanded', node.expanded);
            this.set(element, 'aria-selected', node.selected);
            this.set(element, 'aria-readonly', node.readonly ? 'true' : '');
            this.set(element, 'aria-haspopup', node.haspopup ? 'menu' : '');
            this.set(element, 'aria-modal', node.modal ? 'true' : '');
            this.set(element, 'aria-valuetext', node.role === 'textbox' ? node.value : '');
            // Reachable by a screen reader, not by the Tab key, which the program has.
            this.set(element, 'tabindex', role && role !== 'dialog' && role !== 'img' ? '-1' : '');
            // Through the style's properties, which the page's policy allows, unlike
            // a style attribute.
            const [x, y, width, height] = node.rect;
            const place = { left: x, top: y, width: width, height: height };
            for (const side in place) {
                if (element.style[side] !== place[side] + 'px')
                    element.style[side] = place[side] + 'px';
            }
            const children = (node.children || []).map(function(child) {
                return this.update(child, seen);
            }, this);
            const childNodes = Array.prototype.filter.call(element.childNodes, function(child) {
                return child.nodeType === Node.ELEMENT_NODE;
            });
            if (children.length !== childNodes.length
                || children.some(function(child, i) { return child !== childNodes[i]; })) {
                element.replaceChildren.apply(element, children);
                if (node.role === 'text')
                    element.prepend(node.value || node.name);
            }
            return element;
        },

        show: function(windows) {
            if (!this.root || !this.root.isConnected) {
                this.root = this.make();
                this.elements = new Map();
            }
            const seen = new Set();
            const elements = windows.map(function(window) { return this.update(window, seen); }, this);
            const shown = Array.prototype.slice.call(this.root.children);
            if (elements.length !== shown.length
                || elements.some(function(element, i) { return element !== shown[i]; }))
                this.root.replaceChildren.apply(this.root, elements);
            for (const id of Array.from(this.elements.keys())) {
                if (!seen.has(id))
                    this.elements.delete(id);
            }
        },
    },

    dornavey_show_accessible_tree__deps: ['$dornaveyAccessible'],
    dornavey_show_accessible_tree: function(json) {
        dornaveyAccessible.show(JSON.parse(UTF8ToString(json)));
    },
});
