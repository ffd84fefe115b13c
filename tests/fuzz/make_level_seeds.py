#!/usr/bin/env python3
# Writes the seed level files of the level file fuzzer into tests/fuzz/corpus/level (run from the repository root).
import struct, os
d='tests/fuzz/corpus/level'
def level(w,h,L,cells=None,tw=32,th=32,start=(64.0,96.0),check=(320.0,96.0),enemies=(),items=()):
    b=struct.pack('<iiiiiffff',w,h,L,tw,th,*start,*check)
    n=max(w,0)*max(h,0)*max(L,0) if min(w,h,L)>=1 else 0
    cells=cells or [0]*n
    b+=struct.pack('<%di'%n,*cells)
    er=[struct.pack('<BBffi',1,f,x,y,k) for (x,y,k,f) in enemies]
    b+=b''.join(er)+b'\0'*14*(100-len(er))
    ir=[struct.pack('<Bffi',1,x,y,k) for (x,y,k) in items]
    b+=b''.join(ir)+b'\0'*13*(100-len(ir))
    return b
def put(name,b): open(os.path.join(d,name),'wb').write(b)
put('one_cell.map', level(1,1,1,[1]))
# 3 layers of 4 columns by 3 rows: a floor, pictures, an exit; a few of each actor
cells=[]
for layer in range(3):
    for c in range(4):
        for r in range(3):
            if layer==0: cells.append(1 if r==2 else (4 if c==3 and r==1 else 0))
            elif layer==1: cells.append(c*3+r+1)
            else: cells.append(0 if r<2 else 45)
put('small.map', level(4,3,3,cells,enemies=[(32.0,32.0,0,1),(64.0,0.0,13,0),(96.0,32.0,10,1)],items=[(0.0,32.0,0),(32.0,0.0,1),(64.0,32.0,2)]))
w,h=20,15
cells=[]
for layer in range(3):
    for c in range(w):
        for r in range(h):
            if layer==0: cells.append(1 if r==h-1 else (2 if c==10 and r==h-2 else (3 if c==5 and r==h-2 else (4 if c==w-1 else 0))))
            else: cells.append((c+r)%46 if layer==1 else 0)
put('screen_size.map', level(w,h,3,cells,enemies=[(float(32*k),0.0,k,k%2) for k in range(16)],items=[(float(32*k),64.0,k%3) for k in range(20)]))
put('no_grid.map', level(0,100,3,enemies=[(1.0,2.0,3,1)],items=[(4.0,5.0,1)]))
put('odd_values.map', level(2,2,2,[0,5,-1,2147483647,7,0,45,46],start=(float('nan'),-1e30),check=(1e30,float('inf')),enemies=[(float('nan'),float('inf'),99,7),(-5e9,3e9,-1,0)],items=[(1e38,-1e38,7)]))
put('header_only.map', level(3,100,100)[:36])
